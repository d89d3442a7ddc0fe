// The renderers whose OpenGL is drawn on the CPU, by the names they give themselves, against those
// of graphics drivers: only the former have their pages drawn in software.
#include "web/PageDrawing.h"

#include <gtest/gtest.h>

TEST(PageDrawing, OnlyRenderersThatDrawOnTheCpuAreTakenForSoftware)
{
    const struct {
        const char *renderer;
        bool software;
    } rows[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navy_flounder, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Intel(R) UHD Graphics 630)", false},
        {"SVGA3D; build: RELEASE;  LLVM;", false},
        {"", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(IsSoftwareRenderer(row.renderer), row.software) << row.renderer;
}
