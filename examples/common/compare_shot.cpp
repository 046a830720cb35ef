// compare_shot SHOT.png REFERENCE.png [TOLERANCE]: exits 0 when the two pictures have the same
// size and no channel of any pixel differs by more than TOLERANCE (default 0: the same pixels).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <qel/platform/PngFile.h>

// Reads both pictures, compares their sizes, then their channel values one by one. Exit status 1
// means the pictures differ, 2 that the arguments were wrong or a picture could not be read.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: compare_shot SHOT.png REFERENCE.png [TOLERANCE]\n");
        return 2;
    }
    // Text that is not a number becomes 0 here, so it asks for an exact match.
    const int tolerance = argc == 4 ? std::atoi(argv[3]) : 0;
    qel::platform::RgbaImage shot, reference;
    std::string error;
    if (!qel::platform::ReadPng(argv[1], shot, &error) || !qel::platform::ReadPng(argv[2], reference, &error)) {
        std::fprintf(stderr, "compare_shot: %s\n", error.c_str());
        return 2;
    }
    // Must come before the loop, which is bounded by the shot alone and uses the same index into
    // the reference.
    if (shot.width != reference.width || shot.height != reference.height) {
        std::fprintf(stderr, "compare_shot: %s is %d x %d, %s %d x %d\n", argv[1], shot.width, shot.height, argv[2],
                     reference.width, reference.height);
        return 1;
    }
    long differing = 0, worst = 0;
    for (size_t i = 0; i < shot.pixels.size(); ++i) {
        const long d = std::labs(long(shot.pixels[i]) - long(reference.pixels[i]));
        if (d > worst) worst = d;
        // Values 250 and 255 give d = 5: counted at tolerance 4, accepted at 5.
        if (d > tolerance) ++differing;
    }
    if (differing > 0) {
        std::fprintf(stderr, "compare_shot: %s differs from %s in %ld channel values (at most by %ld)\n", argv[1],
                     argv[2], differing, worst);
        return 1;
    }
    std::printf("compare_shot: %s matches %s\n", argv[1], argv[2]);
    return 0;
}
