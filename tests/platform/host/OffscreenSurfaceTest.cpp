/*
 * Creates small offscreen surfaces, draws on them with plain GL calls and checks the bytes that
 * ReadPixels returns. Create also makes the GL context current, so each surface has to stay alive
 * while GL is used. Drawing counts y from the bottom, whereas the returned rows start at the top.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/host/OffscreenSurface.h"

namespace {
void Fill(int x, int y, int w, int h, float r, float g, float b) {
    // glClear ignores the viewport but respects the scissor box, so this paints just the
    // rectangle. The test is switched off again so that it cannot limit later drawing.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

std::string Pixel(const std::vector<uint8_t>& pixels, int width, int x, int y) {
    // Each pixel takes four bytes, red first. Widening y before the multiplication keeps the index
    // from overflowing an int.
    const size_t at = (static_cast<size_t>(y) * width + x) * 4;
    return std::to_string(pixels[at]) + " " + std::to_string(pixels[at + 1]) + " " +
           std::to_string(pixels[at + 2]) + " " + std::to_string(pixels[at + 3]);
}
}  // namespace

TEST(OffscreenSurface, DrawsAnEs3ContextAndReadsRowsFromTheTop) {
    std::string error;
    auto surface = OffscreenSurface::Create(48, 30, error);
    ASSERT_TRUE(surface) << error;
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Searching back from position 0 makes this a prefix test, so any 3.x version is accepted.
    EXPECT_EQ(0u, version.rfind("OpenGL ES 3", 0)) << version;

    // GL's y goes up: the lower third red, the rest blue, a green pixel at GL (1, 0).
    Fill(0, 0, 48, 30, 0, 0, 1);
    Fill(0, 0, 48, 10, 1, 0, 0);
    Fill(1, 0, 1, 1, 0, 1, 0);
    const std::vector<uint8_t> pixels = surface->ReadPixels();
    ASSERT_EQ(48u * 30u * 4u, pixels.size());
    EXPECT_EQ("0 0 255 255", Pixel(pixels, 48, 0, 0));
    // GL rows 0 to 9 are red, which from the top are rows 20 to 29. Rows 19 and 20 therefore
    // straddle the edge and would show a flip that is off by one.
    EXPECT_EQ("0 0 255 255", Pixel(pixels, 48, 47, 19));
    EXPECT_EQ("255 0 0 255", Pixel(pixels, 48, 47, 20));
    EXPECT_EQ("255 0 0 255", Pixel(pixels, 48, 0, 29));
    // GL row 0 is the last row returned, 30 - 1 = 29.
    EXPECT_EQ("0 255 0 255", Pixel(pixels, 48, 1, 29));
}

TEST(OffscreenSurface, ReadsFramebufferZeroWhateverIsBound) {
    std::string error;
    auto surface = OffscreenSurface::Create(8, 8, error);
    ASSERT_TRUE(surface) << error;
    Fill(0, 0, 8, 8, 1, 1, 0);
    GLuint framebuffer = 0, colour = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 8, 8);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    // This lands in the renderbuffer, leaving framebuffer 0 yellow, so reading the wrong one would
    // give black.
    Fill(0, 0, 8, 8, 0, 0, 0);
    EXPECT_EQ("255 255 0 255", Pixel(surface->ReadPixels(), 8, 4, 4));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // ReadPixels must put the caller's binding back, or drawing after it would go to another
    // target.
    EXPECT_EQ(static_cast<GLint>(framebuffer), bound);
    // The GL objects are deleted while the surface, and with it the context, still exists.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
}

TEST(OffscreenSurface, ASizeOfNothingIsRefusedWithAReason) {
    struct Case {
        int width, height;
    } cases[] = {{0, 10}, {10, 0}, {-4, 4}, {4, -4}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(OffscreenSurface::Create(c.width, c.height, error));
        // The reason has to quote the size asked for, such as "0x10" or "-4x4".
        EXPECT_NE(std::string::npos,
                  error.find(std::to_string(c.width) + "x" + std::to_string(c.height)))
            << error;
    }
}

TEST(OffscreenSurface, OneAfterAnotherEachGetsItsOwnSize) {
    for (int size : {16, 64}) {
        std::string error;
        // Each surface is destroyed at the end of its round, before the next one is made.
        auto surface = OffscreenSurface::Create(size, size * 2, error);
        ASSERT_TRUE(surface) << error;
        // Nothing here sets the viewport, so it shows the size GL took from the surface when the
        // context became current. A context left over from the first round would still report 16 ×
        // 32.
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(size, viewport[2]);
        EXPECT_EQ(size * 2, viewport[3]);
        EXPECT_EQ(static_cast<size_t>(size * size * 2 * 4), surface->ReadPixels().size());
    }
}
