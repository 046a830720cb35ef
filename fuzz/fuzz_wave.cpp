// Sound blocks from outside bytes: a WAVE file and a QSG block, then the conversions the player
// applies to whatever was accepted.
#include "FuzzInput.h"
#include "qel/audio/QelSndBlock.h"

namespace {

void Exercise(QelSndBlock& block, long rate, short bits)
{
    QelSndBlock copy = block;
    copy.ConvertFrequency(rate);
    copy.ConvertSampleBits(bits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzFile(data, size, ".wav");
    QelFile file;
    if (!file.Open(path.c_str(), QelFile::modeRead))
        return 0;
    // The first byte picks the target format, so every conversion direction is reached.
    const unsigned char pick = size > 0 ? data[0] : 0;
    const long rate = QelSndBlock::ConvertibleRates[pick % 3];
    const short bits = (pick & 4) ? 16 : 8;

    QelSndBlock wave;
    if (wave.LoadWAV(file) > 0)
        Exercise(wave, rate, bits);
    file.Seek(0, QelFile::seekBegin, 1);
    QelSndBlock qsg;
    if (qsg.LoadQSG(file) > 0)
        Exercise(qsg, rate, bits);
    return 0;
}
