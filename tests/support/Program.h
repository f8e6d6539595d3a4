#pragma once
// Runs `lanechase` as a person would from a shell and keeps what it says.
#include <filesystem>
#include <string>

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    std::string output;
    std::string errors;
};

// Runs `lanechase WORDS` through the shell, with its standard error in `errorsFile`; `launcher`
// goes before the program on the command line (`timeout 60`, say).
ProgramRun RunProgram(const std::string& words, const std::string& errorsFile,
                      const std::string& launcher = "");

// The whole of a file, as bytes; empty when it cannot be read.
std::string ReadWhole(const std::filesystem::path& path);
