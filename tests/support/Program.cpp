/*
 * Runs the program through popen, reading its output from the pipe and its errors from a file
 * afterwards.
 */
#include "Program.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

ProgramRun RunProgram(const std::string& words, const std::string& errorsFile,
                      const std::string& launcher) {
    const std::string command =
        launcher + " " + LANECHASE_PROGRAM + " " + words + " 2>" + errorsFile;
    ProgramRun run;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    // An int keeps EOF apart from the byte 0xFF.
    for (int c; (c = std::fgetc(out)) != EOF;) run.output += static_cast<char>(c);
    // Waits for the command to end, so the errors file is complete when read below.
    const int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = ReadWhole(errorsFile);
    return run;
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
