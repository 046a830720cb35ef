// The logo title card and the scrolling staff credits, encoded as MPEG-4 Part 2 in AVI (MJPEG
// when that encoder is missing), 640 x 480 at 10 frames a second, bit-exact.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/gamedata/Canvas.h"
#include "tools/gamedata/Figures.h"
#include "tools/gamedata/Lettering.h"
#include "tools/gamedata/Media.h"

namespace gamedata {
namespace {

constexpr int kW = 640, kH = 480, kFps = 10;

constexpr content::Text kTitle = TEXT("game title", "天降仙緣");
constexpr content::Text kSubtitle = TEXT("game title", "Raising the Heavenly Ward");
constexpr content::Text kFramework = TEXT("staff roll", "QEL 二維遊戲框架");

// The credits, top to bottom: a heading, a role, a name, or an empty line ("" below).
enum class Credit { Heading, Role, Name, Gap };
struct CreditLine {
    content::Text text;
    Credit kind;
};
// The order here is the order on screen. A Gap has empty text and is kept only for the 44 pixels
// CreditsRoll moves down for it; ClipWords leaves it out.
constexpr CreditLine kCredits[] = {
    {TEXT("staff roll", "製作群"), Credit::Heading}, {{}, Credit::Gap},
    {TEXT("staff roll", "遊戲設計"), Credit::Role}, {TEXT("staff roll", "天降仙緣製作小組"), Credit::Name}, {{}, Credit::Gap},
    {TEXT("staff roll", "程式"), Credit::Role}, {kFramework, Credit::Name}, {TEXT("staff roll", "遊戲程式"), Credit::Name},
    {{}, Credit::Gap},
    {TEXT("staff roll", "美術"), Credit::Role}, {TEXT("staff roll", "全部圖像皆由程式繪製"), Credit::Name}, {{}, Credit::Gap},
    {TEXT("staff roll", "音樂"), Credit::Role}, {TEXT("staff roll", "五聲音階曲　十五首"), Credit::Name},
    {TEXT("staff roll", "由程式合成"), Credit::Name}, {{}, Credit::Gap},
    {TEXT("staff roll", "字型"), Credit::Role}, {TEXT("staff roll", "AR PL UKai"), Credit::Name}, {{}, Credit::Gap},
    {TEXT("staff roll", "特別感謝"), Credit::Role}, {TEXT("staff roll", "每一位陪伴女兒長大的守護者"), Credit::Name},
    {{}, Credit::Gap}, {{}, Credit::Gap},
    {TEXT("staff roll", "感謝您的遊玩"), Credit::Name}, {{}, Credit::Gap}, {TEXT("staff roll", "全劇終"), Credit::Heading}};

Canvas TitleCard()
{
    Canvas c(kW, kH, RGB(0, 0, 0));
    c.VerticalGradient(0, 0, kW, kH, RGB(30, 20, 60), RGB(120, 60, 90));
    DrawCloud(c, 160, 380, 120, RGB(200, 170, 200));
    DrawCloud(c, 480, 400, 140, RGB(210, 180, 210));
    // Phase 0.25 puts the crane at the top of its wing beat, since DrawGuardian takes sin(2 pi
    // phase), here 1.
    DrawGuardian(c, 0, 190, 300, 1.0, 0.25);
    DrawGuardian(c, 2, 320, 320, 0.9);
    DrawGuardian(c, 1, 450, 340, 1.0);
    Letter(c, 320, 110, kTitle, 72, {RGB(255, 230, 140), Align::Center, true, true, RGB(90, 30, 40)}, {620, 150});
    Letter(c, 320, 200, kSubtitle, 22, {RGB(255, 255, 255), Align::Center, false, true, RGB(60, 30, 70)}, {620, 44});
    Letter(c, 320, 440, kFramework, 16, {RGB(220, 210, 230), Align::Center, false}, {620, 36});
    return c;
}

Canvas CreditsRoll()
{
    // The roll is a blank screen, the lines, and spare rows below. With 26 entries it is 60 * 26 +
    // 960 = 2520 high; two headings at 70 and 24 others at 44 use 1196 of that, so text starting
    // at 480 ends by 1676 and the last frame is bare backdrop.
    Canvas c(kW, 60 * int(std::size(kCredits)) + 2 * kH);
    int y = kH;
    for (const CreditLine& line : kCredits) {
        const bool heading = line.kind == Credit::Heading, role = line.kind == Credit::Role;
        Rgb colour = heading ? RGB(255, 220, 120) : (role ? RGB(240, 170, 120) : RGB(240, 240, 250));
        const int size = heading ? 40 : (role ? 22 : 26);
        if (line.kind != Credit::Gap) Letter(c, kW / 2, y, line.text, size, {colour, Align::Center, heading || role}, {kW - 40.0, 2.0 * size});
        y += heading ? 70 : 44;
    }
    return c;
}

// Owns the FFmpeg objects of one clip, so that an early return in Encode releases whatever had
// been made by then. stream is not freed here because it belongs to fmt.
struct Encoder {
    AVFormatContext* fmt = nullptr;
    AVCodecContext* ctx = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    ~Encoder()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&ctx);
        // The output file has to be closed while fmt still exists, as pb is reached through it and
        // freeing the context does not close it.
        if (fmt) {
            if (fmt->pb) avio_closep(&fmt->pb);
            avformat_free_context(fmt);
        }
    }
    // Hands the encoder one frame, or null to flush, then writes packets until it asks for more
    // input (EAGAIN) or has no more to give (EOF). One frame may yield no packet or several, hence
    // the loop.
    bool Drain(bool flush)
    {
        if (avcodec_send_frame(ctx, flush ? nullptr : frame) < 0) return false;
        for (;;) {
            int r = avcodec_receive_packet(ctx, packet);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return false;
            // Packets come out in encoder ticks of 1/kFps, while the muxer may have picked another
            // time base for the stream in avformat_write_header.
            av_packet_rescale_ts(packet, ctx->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(fmt, packet) < 0) return false;
        }
    }
};

// The canvas is reused from frame to frame, so paint must cover the whole picture; both callers
// begin by assigning out.
bool Encode(const std::string& path, int frames, const std::function<void(int, Canvas&)>& paint, std::string& error)
{
    Encoder e;
    if (avformat_alloc_output_context2(&e.fmt, nullptr, "avi", path.c_str()) < 0 || !e.fmt) {
        error = "no AVI muxer";
        return false;
    }
    e.fmt->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    bool mjpeg = !codec;
    if (mjpeg) codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!codec) {
        error = "neither the MPEG-4 nor the MJPEG encoder is available";
        return false;
    }
    e.stream = avformat_new_stream(e.fmt, nullptr);
    e.ctx = avcodec_alloc_context3(codec);
    e.ctx->width = kW;
    e.ctx->height = kH;
    e.ctx->time_base = AVRational{1, kFps};
    e.ctx->framerate = AVRational{kFps, 1};
    e.ctx->pix_fmt = mjpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    e.ctx->gop_size = 20;
    e.ctx->bit_rate = 1200000;
    // One thread, together with the bit-exact flags, keeps the same input giving the same file.
    e.ctx->thread_count = 1;
    e.ctx->flags |= AV_CODEC_FLAG_BITEXACT;
    // Some containers want the codec headers once, up front; the flag counts only if set before
    // avcodec_open2.
    if (e.fmt->oformat->flags & AVFMT_GLOBALHEADER) e.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(e.ctx, codec, nullptr) < 0 || avcodec_parameters_from_context(e.stream->codecpar, e.ctx) < 0) {
        error = "cannot open the video encoder";
        return false;
    }
    e.stream->time_base = e.ctx->time_base;
    if (avio_open(&e.fmt->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) {
        error = "cannot open " + path;
        return false;
    }
    if (avformat_write_header(e.fmt, nullptr) < 0) {
        error = "cannot write the AVI header";
        return false;
    }
    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    e.frame->format = e.ctx->pix_fmt;
    e.frame->width = kW;
    e.frame->height = kH;
    if (av_frame_get_buffer(e.frame, 0) < 0) {
        error = "out of memory";
        return false;
    }
    Canvas canvas(kW, kH, RGB(0, 0, 0));
    for (int i = 0; i < frames; ++i) {
        paint(i, canvas);
        // The encoder may still hold a reference to the last frame's buffer; in that case this
        // gives the frame its own copy, so the writes below cannot alter it.
        av_frame_make_writable(e.frame);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint8_t* p = canvas.Pixel(x, y);
                // Black gives a luma of 16 and white 0.859 * 255 + 16 = 235. Rows are stepped by
                // linesize, not kW, because they may be padded.
                double Y = 0.257 * p[0] + 0.504 * p[1] + 0.098 * p[2] + 16;
                e.frame->data[0][y * e.frame->linesize[0] + x] = uint8_t(std::clamp(Y, 0.0, 255.0));
                // True only when x and y are both even, so each 2 x 2 block takes its chroma from
                // its top left pixel; (6, 4) lands in column 3 of row 2.
                if ((x | y) % 2 == 0) {
                    double u = -0.148 * p[0] - 0.291 * p[1] + 0.439 * p[2] + 128;
                    double v = 0.439 * p[0] - 0.368 * p[1] - 0.071 * p[2] + 128;
                    e.frame->data[1][(y / 2) * e.frame->linesize[1] + x / 2] = uint8_t(std::clamp(u, 0.0, 255.0));
                    e.frame->data[2][(y / 2) * e.frame->linesize[2] + x / 2] = uint8_t(std::clamp(v, 0.0, 255.0));
                }
            }
        e.frame->pts = i;
        if (!e.Drain(false)) {
            error = "the video encoder failed";
            return false;
        }
    }
    // Flushing must come before the trailer, or packets the encoder still holds would be lost.
    if (!e.Drain(true) || av_write_trailer(e.fmt) < 0) {
        error = "cannot finish " + path;
        return false;
    }
    return true;
}

}  // namespace

std::vector<content::Text> ClipWords(bool staff)
{
    if (!staff) return {kTitle, kSubtitle, kFramework};
    std::vector<content::Text> words;
    for (const CreditLine& line : kCredits)
        if (line.kind != Credit::Gap) words.push_back(line.text);
    return words;
}

bool WriteClip(bool staff, const std::string& path, std::string& error)
{
    if (!staff) {
        // 15 s: fade in over 2 s, hold, fade out over 2 s (the game waits up to 17 s).
        Canvas card = TitleCard();
        const int frames = 15 * kFps;
        return Encode(path, frames, [&](int i, Canvas& out) {
            double t = i / double(kFps);
            // Half bright at 1 s, full from 2 s to 13 s; the last frame, 149, is at 14.9 s and
            // 0.05.
            double light = std::clamp(std::min(t / 2.0, (15.0 - t) / 2.0), 0.0, 1.0);
            out = Canvas(kW, kH, RGB(0, 0, 0));
            out.Draw(card, 0, 0, false, 1.0, light);
        }, error);
    }
    // 25 s of credits rising at an even pace (the game waits up to 27 s).
    Canvas roll = CreditsRoll();
    const int frames = 25 * kFps;
    Canvas backdrop(kW, kH, RGB(0, 0, 0));
    backdrop.VerticalGradient(0, 0, kW, kH, RGB(10, 10, 30), RGB(40, 20, 50));
    return Encode(path, frames, [&](int i, Canvas& out) {
        // Dividing by frames - 1 makes the last frame land exactly on Height - kH, so y + offset
        // stays within the roll: at most 479 + 2040 = 2519.
        int offset = int(std::lround(double(roll.Height() - kH) * i / (frames - 1)));
        out = backdrop;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint8_t* p = roll.Pixel(x, y + offset);
                // The roll is transparent between the letters; its alpha blends their soft edges
                // into the backdrop.
                if (p[3]) out.Blend(x, y, RGB(p[0], p[1], p[2]), p[3] / 255.0);
            }
    }, error);
}

}  // namespace gamedata
