// Opening a picture package and loading every picture in it, as a screen does when it starts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "qel/image/QelDataGroup.h"
#include "qel/image/QelPackageWriter.h"
#include "qel/image/QelPicBlock.h"

namespace {

// 60 masked 80 x 100 pictures and 4 full screens, like a mini-game's package.
std::string WritePackage() {
    const std::string path = (std::filesystem::temp_directory_path() / "qel_bench_package.QPG").string();
    std::vector<QelPicBlock> pictures;
    // Room for all 64 up front, so growing the vector never has to move pictures already painted;
    // a full screen alone holds 640 * 480 * 2 = 614400 bytes.
    pictures.reserve(64);
    for (int i = 0; i < 64; ++i) {
        const bool screen = i >= 60;
        pictures.emplace_back(QelPicBlock::Color16, screen ? 640 : 80, screen ? 480 : 100);
        QelPicBlock& pic = pictures.back();
        for (long y = 0; y < pic.GetHeight(); ++y)
            for (long x = 0; x < pic.GetWidth(); ++x) {
                // The picture number shifts the pattern, so neighbouring pictures differ: pixel
                // (2, 3) of picture 1 is 14 + 39 + 101 = 154. The largest sum, 4473 + 6227 + 6363
                // = 17063, still fits in 15 bits.
                const uint16_t v = static_cast<uint16_t>((x * 7 + y * 13 + i * 101) & 0x7FFF);
                // Copying the two bytes avoids any need for an aligned uint16_t pointer into the
                // pixel data.
                std::memcpy(pic.GetPixel(x, y), &v, 2);
            }
        const uint16_t mask = 0x7C1F;
        pic.SetMask(reinterpret_cast<const unsigned char*>(&mask));
    }
    QelPackageWriter writer = QelPackageWriter::ForPictures();
    for (int i = 0; i < 64; ++i) writer.Add(("pic" + std::to_string(i)).c_str(), pictures[i]);
    writer.Write(path.c_str());
    return path;
}

// The static path makes the package once per process, before timing starts, although the library
// may call this function several times. Each iteration uses a new group, so opening the package is
// timed along with the loads.
void BM_OpenPackageLoadEveryPicture(benchmark::State& state) {
    static const std::string path = WritePackage();
    for (auto _ : state) {
        QelPicGroup group;
        if (!group.Open(path.c_str())) {
            state.SkipWithError("package did not open");
            return;
        }
        for (long i = 0; i < static_cast<long>(group.GetDataBlockNum()); ++i) {
            QelPicBlock pic;
            group.LoadData(&pic, static_cast<int>(i));
            benchmark::DoNotOptimize(pic.GetDataPtr());
        }
    }
}
BENCHMARK(BM_OpenPackageLoadEveryPicture)->Unit(benchmark::kMillisecond);

}  // namespace
