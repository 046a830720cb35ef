#include "qel/platform/MoviePlayer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#ifdef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "qel/platform/Host.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}
#include <SDL.h>

#include "qel/platform/SdlLibrary.h"

#include <iterator>
#include <utility>

#include "qel/platform/MovieLayer.h"
#include "qel/platform/RuntimeLibrary.h"
#include "qel/platform/SdlHost.h"
#include "qel/platform/StreamedFiles.h"

namespace qel::platform {
namespace {

// Headless runs show nothing; the game's trace lines record the clip calls.
class SilentMoviePlayer : public MoviePlayer {
public:
    // Succeeds without looking at the file, so a headless run goes the same way as one whose clip
    // could be opened.
    bool Open(const std::string& file) override {
        open_ = true;
        return true;
    }
    void Play() override {}
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }

private:
    bool open_ = false;
};

// Each function the player calls, with the library that has it (its index in kAvLibraries below,
// where a desktop build opens them).
#define QEL_AV_FUNCTIONS(X)                                                                              \
    X(0, av_frame_alloc) X(0, av_frame_free) X(1, av_packet_alloc) X(1, av_packet_free)                  \
    X(1, av_packet_unref) X(1, avcodec_alloc_context3) X(1, avcodec_free_context)                        \
    X(1, avcodec_parameters_to_context) X(1, avcodec_open2) X(1, avcodec_send_packet)                    \
    X(1, avcodec_receive_frame) X(2, avformat_open_input) X(2, avformat_find_stream_info)                \
    X(2, av_find_best_stream) X(2, av_read_frame) X(2, avformat_close_input) X(3, sws_getCachedContext)  \
    X(3, sws_scale) X(3, sws_freeContext)

struct AvApi {
#define QEL_AV_MEMBER(lib, name) decltype(&::name) name = nullptr;
    QEL_AV_FUNCTIONS(QEL_AV_MEMBER)
#undef QEL_AV_MEMBER
};

#ifdef __EMSCRIPTEN__
// The page has the clip libraries linked in (web.sh builds them from Debian's source of the
// version a desktop build opens): the functions are at hand.
const AvApi* LoadAv(std::string& error) {
    static const AvApi linked = [] {
        AvApi api;
#define QEL_AV_LINKED(lib, name) api.name = &::name;
        QEL_AV_FUNCTIONS(QEL_AV_LINKED)
#undef QEL_AV_LINKED
        return api;
    }();
    error.clear();
    return &linked;
}
#else
// The clip libraries are opened on the first clip, not at start-up: they and what they pull in
// are most of the libraries a start would otherwise load, and most runs play a clip once. The
// headers give the types; the functions are looked up in the installed libraries of the same
// major versions (the sonames promise the same binary interface).
struct AvLibrary {
    const char* soname;
};
constexpr AvLibrary kAvLibraries[] = {
    {"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR)},
    {"libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR)},
    {"libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)},
    {"libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)},
};

// The functions, loaded once; null with a message in `error` when a library or function is missing.
const AvApi* LoadAv(std::string& error) {
    static std::string loadError;
    static const AvApi* api = [] () -> const AvApi* {
        void* handles[std::size(kAvLibraries)] = {};
        for (size_t k = 0; k < std::size(kAvLibraries); ++k)
            if (!(handles[k] = OpenRuntimeLibrary(kAvLibraries[k].soname, loadError))) return nullptr;
        static AvApi loaded;
#define QEL_AV_LOOKUP(lib, name)                                                                         \
        if (!LookUpFunction(handles[lib], kAvLibraries[lib].soname, #name, loaded.name, loadError)) return nullptr;
        QEL_AV_FUNCTIONS(QEL_AV_LOOKUP)
#undef QEL_AV_LOOKUP
        return &loaded;
    }();
    error = loadError;
    return api;
}
#endif

// Decodes the clip with libavformat/libavcodec on the program's own thread, a picture whenever
// its time has come, into a texture the host draws over the frame.
class AvMoviePlayer : public MoviePlayer, public MovieLayer {
public:
    // The host is borrowed and must outlive a playing clip, because Close calls it to take the
    // layer away.
    explicit AvMoviePlayer(SdlHost* host) : host_(host) {}
    ~AvMoviePlayer() override { Close(); }

    bool Open(const std::string& file) override {
        Close();
        std::string error;
        av_ = LoadAv(error);
        if (!av_) {
            // Said once: without the libraries every clip is skipped the same way.
            static bool told = false;
            if (!std::exchange(told, true)) std::fprintf(stderr, "game: clips are skipped: %s\n", error.c_str());
            return false;
        }
        if (!OpenInput(file)) return false;
        if (av_->avformat_find_stream_info(format_, nullptr) < 0) return Fail();
        const AVCodec* codec = nullptr;
        stream_ = av_->av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (stream_ < 0 || !codec) return Fail();
        codecCtx_ = av_->avcodec_alloc_context3(codec);
        if (!codecCtx_ || av_->avcodec_parameters_to_context(codecCtx_, format_->streams[stream_]->codecpar) < 0 ||
            av_->avcodec_open2(codecCtx_, codec, nullptr) < 0)
            return Fail();
        if (codecCtx_->width <= 0 || codecCtx_->height <= 0 || codecCtx_->width > 4096 || codecCtx_->height > 4096)
            return Fail();
        frame_ = av_->av_frame_alloc();
        packet_ = av_->av_packet_alloc();
        if (!frame_ || !packet_) return Fail();
        width_ = codecCtx_->width;
        height_ = codecCtx_->height;
        timeBase_ = av_q2d(format_->streams[stream_]->time_base);
        return true;
    }

    void Play() override {
        if (!format_ || !host_) return;
        playing_ = true;
        // Time zero of the clip; Pump measures each picture's time against it.
        started_ = SDL_GetTicks64();
        host_->SetMovieLayer(this);
    }

    void Close() override {
        if (host_ && playing_) host_->SetMovieLayer(nullptr);
        playing_ = false;
        ended_ = false;
        havePending_ = false;
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        if (!av_) return;  // nothing of the libraries was made
        if (sws_) av_->sws_freeContext(sws_);
        sws_ = nullptr;
        av_->av_frame_free(&frame_);
        av_->av_packet_free(&packet_);
        av_->avcodec_free_context(&codecCtx_);
        if (format_) av_->avformat_close_input(&format_);
        format_ = nullptr;
        CloseInput();
    }

    bool IsOpen() const override { return format_ != nullptr; }

    // Shows each picture that is due, then returns the wait for the next one. After a delay the
    // loop decodes and uploads the late pictures one after another, and the host draws just the
    // last. A clip that has ended stays registered, so its last picture remains until Close.
    int Pump(SDL_Renderer* renderer, uint64_t nowMs, bool& newPicture) override {
        newPicture = false;
        if (!playing_ || ended_) return -1;
        double elapsed = static_cast<double>(nowMs - started_) / 1000.0;
        for (;;) {
            if (!havePending_ && !DecodeNext()) {
                ended_ = true;
                return -1;
            }
            havePending_ = true;
            // Rounded down and one added, so the host never wakes too early and never gets 0: a
            // picture due at 1.5 s with 1.25 s elapsed gives 251. The decoded picture waits in
            // frame_ with havePending_ set, and decoding again before it is uploaded would
            // overwrite it.
            if (pendingTime_ > elapsed) return static_cast<int>((pendingTime_ - elapsed) * 1000.0) + 1;
            Upload(renderer);
            newPicture = true;
            havePending_ = false;
        }
    }

    SDL_Texture* Texture(int* w, int* h) const override {
        *w = width_;
        *h = height_;
        return texture_;
    }

private:
#ifdef __EMSCRIPTEN__
    // In the page the clip may still be arriving (StreamedFiles.h): libavformat reads it through
    // these, a read waiting for its bytes, so that its first picture wants only the clip's first
    // part (its headers, its first pictures and its index), not all of it.
    static int ReadClip(void* opaque, uint8_t* buffer, int size) {
        auto* self = static_cast<AvMoviePlayer*>(opaque);
        const int64_t end = std::min<int64_t>(self->clipAt_ + size, self->clipBytes_);
        if (self->clipAt_ >= end) return AVERROR_EOF;
        if (self->clipArriving_) self->clipArriving_ = AwaitBytes(self->clipFile_, self->clipAt_, end);
        const ssize_t got = ::pread(self->clipFile_, buffer, end - self->clipAt_, self->clipAt_);
        if (got <= 0) return AVERROR_EOF;
        self->clipAt_ += got;
        return static_cast<int>(got);
    }

    static int64_t SeekClip(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<AvMoviePlayer*>(opaque);
        if (whence & AVSEEK_SIZE) return self->clipBytes_;
        whence &= ~AVSEEK_FORCE;
        const int64_t to = whence == SEEK_SET ? offset
                           : whence == SEEK_CUR ? self->clipAt_ + offset
                           : whence == SEEK_END ? self->clipBytes_ + offset : -1;
        if (to < 0) return -1;
        self->clipAt_ = to;
        return to;
    }

    bool OpenInput(const std::string& file) {
        // Small reads: a larger one would reach past the bytes the first picture wants.
        constexpr int kReadBytes = 4 * 1024;
        clipFile_ = ::open(file.c_str(), O_RDONLY);
        struct stat about {};
        if (clipFile_ < 0 || ::fstat(clipFile_, &about) != 0) return CloseInput(), false;
        clipBytes_ = about.st_size;
        clipAt_ = 0;
        clipArriving_ = StillArriving(clipFile_);
        auto* buffer = static_cast<unsigned char*>(av_malloc(kReadBytes));
        clipIo_ = buffer ? avio_alloc_context(buffer, kReadBytes, 0, this, ReadClip, nullptr, SeekClip) : nullptr;
        if (!clipIo_) av_free(buffer);
        format_ = clipIo_ ? avformat_alloc_context() : nullptr;
        if (!format_) return CloseInput(), false;
        format_->pb = clipIo_;
        format_->flags |= AVFMT_FLAG_CUSTOM_IO;
        // (A failed open frees the format context.)
        if (av_->avformat_open_input(&format_, file.c_str(), nullptr, nullptr) < 0) {
            format_ = nullptr;
            return CloseInput(), false;
        }
        return true;
    }

    void CloseInput() {
        if (clipIo_) av_freep(&clipIo_->buffer);
        avio_context_free(&clipIo_);
        if (clipFile_ >= 0) ::close(clipFile_);
        clipFile_ = -1;
    }

    int clipFile_ = -1;
    int64_t clipBytes_ = 0;
    int64_t clipAt_ = 0;
    bool clipArriving_ = false;
    AVIOContext* clipIo_ = nullptr;
#else
    bool OpenInput(const std::string& file) {
        if (av_->avformat_open_input(&format_, file.c_str(), nullptr, nullptr) < 0) {
            format_ = nullptr;
            return false;
        }
        return true;
    }

    void CloseInput() {}
#endif

    bool Fail() {
        Close();
        return false;
    }

    // Reads packets until the decoder gives the next picture; false at the end of the clip.
    bool DecodeNext() {
        for (;;) {
            int r = av_->avcodec_receive_frame(codecCtx_, frame_);
            if (r == 0) {
                int64_t pts = frame_->best_effort_timestamp;
                // A picture without a timestamp keeps the time already in pendingTime_, so it
                // falls due together with the one before.
                pendingTime_ = pts == AV_NOPTS_VALUE ? pendingTime_ : pts * timeBase_;
                return true;
            }
            if (r == AVERROR_EOF) return false;
            if (av_->av_read_frame(format_, packet_) < 0) {
                // A null packet at the end of the file makes the decoder hand out the pictures it
                // still holds; after them it reports AVERROR_EOF, which ends the loop.
                av_->avcodec_send_packet(codecCtx_, nullptr);
                continue;
            }
            if (packet_->stream_index == stream_) av_->avcodec_send_packet(codecCtx_, packet_);
            // av_read_frame gives a reference that must be released for packets of other streams
            // as well, or each would leak.
            av_->av_packet_unref(packet_);
        }
    }

    void Upload(SDL_Renderer* renderer) {
        // Created on the first picture, because the renderer is first known when the host calls
        // Pump.
        if (!texture_) {
            texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, width_, height_);
            if (!texture_) return;
        }
        // Reuses the scaler while the picture's size and format stay the same and makes a new one
        // when they change; the output keeps the texture's size.
        sws_ = av_->sws_getCachedContext(sws_, frame_->width, frame_->height, static_cast<AVPixelFormat>(frame_->format),
                                    width_, height_, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws_) return;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
        uint8_t* dst[4] = {static_cast<uint8_t*>(pixels), nullptr, nullptr, nullptr};
        // SDL chooses the pitch of the locked texture, and it may be more than width_ * 3.
        int dstStride[4] = {pitch, 0, 0, 0};
        av_->sws_scale(sws_, frame_->data, frame_->linesize, 0, frame_->height, dst, dstStride);
        SDL_UnlockTexture(texture_);
    }

    SdlHost* host_;
    const AvApi* av_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codecCtx_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int stream_ = -1;
    int width_ = 0, height_ = 0;
    double timeBase_ = 0;
    double pendingTime_ = 0;
    bool havePending_ = false;
    bool playing_ = false;
    bool ended_ = false;
    uint64_t started_ = 0;
};

}  // namespace

// A null host gets the silent player as well, so callers need not test for one.
std::unique_ptr<MoviePlayer> CreateMoviePlayer(Host* host) {
    if (host && !host->IsHeadless()) {
        if (auto* sdl = dynamic_cast<SdlHost*>(host)) return std::make_unique<AvMoviePlayer>(sdl);
    }
    return std::make_unique<SilentMoviePlayer>();
}

}  // namespace qel::platform
