/*
 * Paints the program icon and saves it as PNG files in an icon theme's folder layout. DrawIcon
 * composes a full square scene, then copies it through a rounded mask onto a red tile. WriteIcons
 * repeats that for each listed size and stops at the first failure, leaving sizes already written
 * on disk.
 */
#include "tools/gamedata/Icon.h"

#include <cstring>
#include <filesystem>

#include "qel/platform/PngFile.h"
#include "tools/gamedata/Figures.h"

namespace gamedata {

Canvas DrawIcon(int size)
{
    // Laid out on a 256-pixel grid and drawn at the asked size, so every size is sharp.
    const double k = size / 256.0;
    Canvas scene(size, size);
    scene.FillRect(0, 0, size, 150 * k, RGB(168, 206, 232));
    scene.FillRect(0, 150 * k, size, size, RGB(250, 238, 206));
    scene.FillEllipse(62 * k, 58 * k, 24 * k, 24 * k, RGB(250, 214, 120));
    DrawCloud(scene, 200 * k, 130 * k, 44 * k, RGB(255, 255, 255));
    DrawGuardian(scene, 0, 186 * k, 70 * k, 0.7 * k, 0.25);
    DrawBust(scene, 108 * k, 162 * k, 1.3 * k, Daughter(0, 0));

    // The scene shows through a rounded window in a lacquer-red tile.
    const double inset = 16 * k, radius = 40 * k;
    Canvas window(size, size);
    // The mask's corner radius is 40 - 16 = 24 grid units, reduced by the inset so its curve
    // follows the tile's.
    window.FillRoundRect(inset, inset, size - inset, size - inset, radius - inset, RGB(255, 255, 255));
    Canvas icon(size, size);
    icon.FillRoundRect(2 * k, 2 * k, size - 2 * k, size - 2 * k, radius, RGB(128, 28, 32));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint8_t* p = scene.Pixel(x, y);
            // Scene and mask coverage multiply, so half-covered edge pixels mix with the red tile
            // instead of looking jagged.
            const double alpha = p[3] / 255.0 * window.Pixel(x, y)[3] / 255.0;
            if (alpha > 0) icon.Blend(x, y, RGB(p[0], p[1], p[2]), alpha);
        }
    return icon;
}

bool WriteIcons(const std::string& dir, const std::string& name, std::string& error)
{
    for (int size : kIconSizes) {
        const Canvas icon = DrawIcon(size);
        qel::platform::RgbaImage img;
        img.width = size;
        img.height = size;
        img.pixels.resize(size_t(size) * size * 4);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) std::memcpy(&img.pixels[(size_t(y) * size + x) * 4], icon.Pixel(x, y), 4);
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(dir) / "hicolor" / sizeName / "apps";
        // With an error_code, create_directories reports failure here instead of throwing, and
        // folders that already exist are no error.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = "cannot make " + folder.string() + ": " + ec.message();
            return false;
        }
        // WritePng fills in the error text itself, so the failure is just passed on.
        if (!qel::platform::WritePng((folder / (name + ".png")).string(), img, &error)) return false;
    }
    return true;
}

}  // namespace gamedata
