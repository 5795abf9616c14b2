/*
 * Decodes one audio stream with the FFmpeg libraries and hands it on as interleaved float blocks.
 * Opening finds the best audio stream, sets up its codec and a converter, and fixes the output
 * format that the caller learns before any samples. Running then reads packet by packet, draining
 * the codec after each and converting every frame at once, so memory use does not grow with the
 * song. Both steps answer with an empty text on success and a reason otherwise.
 */
#include "analysis/audio_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <memory>
#include <mutex>
#include <vector>

namespace {

QString avMessage(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// The library calls here take the address of a pointer and set it to null; that clears only the
// parameter, which is enough because unique_ptr has already let go of it.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct ResamplerCloser {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
struct PacketCloser {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameCloser {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// What the libraries say of a file that is no sound ("Invalid argument", "Invalid data found
// when processing input") tells a person nothing; what the file system says does.
QString openProblem(int code) {
    // A missing file, a refused permission and a device error keep the system's own wording; every
    // other code gets the general text.
    if (code == AVERROR(ENOENT) || code == AVERROR(EACCES) || code == AVERROR(EIO))
        return avMessage(code);
    return QStringLiteral("not an audio file the program can read");
}

// A song's mislabelled header or estimated duration is no news to the person analysing it.
void quietenLibraries() {
    static std::once_flag once;
    // The log level is global to the process and several workers may decode at once, so it is set
    // a single time. Levels are eight apart, so this one lets through fatal messages and worse,
    // but not plain errors.
    std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR - 8); });
}

class Decoder {
public:
    // The callback is kept by reference, so it must outlive the decoder.
    Decoder(const AudioBlock& block) : m_block(block) {}

    QString open(const QString& path) {
        AVFormatContext* raw = nullptr;
        int rc = avformat_open_input(&raw, path.toUtf8().constData(), nullptr, nullptr);
        if (rc < 0) return openProblem(rc);
        // Ownership is taken only now because a failed avformat_open_input frees the context
        // itself.
        m_format.reset(raw);
        rc = avformat_find_stream_info(raw, nullptr);
        if (rc < 0) return openProblem(rc);
        const AVCodec* codec = nullptr;
        m_stream = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (m_stream < 0) return QStringLiteral("it holds no sound");
        m_codec.reset(avcodec_alloc_context3(codec));
        if (!m_codec) return QStringLiteral("out of memory");
        rc = avcodec_parameters_to_context(m_codec.get(), raw->streams[m_stream]->codecpar);
        if (rc >= 0) rc = avcodec_open2(m_codec.get(), codec, nullptr);
        if (rc < 0) return avMessage(rc);
        // The converter below needs a real rate and layout, and callers divide by the rate.
        if (m_codec->sample_rate <= 0 || m_codec->ch_layout.nb_channels <= 0)
            return QStringLiteral("its sound has no rate or no channels");

        m_audioFormat.sampleRate = m_codec->sample_rate;
        // Mono stays mono; a 5.1 stream with six channels comes out as two.
        m_audioFormat.channels = m_codec->ch_layout.nb_channels > 1 ? 2 : 1;
        AVChannelLayout outLayout;
        av_channel_layout_default(&outLayout, m_audioFormat.channels);
        SwrContext* resampler = nullptr;
        // Input and output rates are the same, so only the sample format and the channel layout
        // change.
        rc = swr_alloc_set_opts2(&resampler, &outLayout, AV_SAMPLE_FMT_FLT, m_codec->sample_rate,
                                 &m_codec->ch_layout, m_codec->sample_fmt, m_codec->sample_rate, 0,
                                 nullptr);
        av_channel_layout_uninit(&outLayout);
        if (rc >= 0) rc = swr_init(resampler);
        // The converter is handed to its owner before the error check, so it is freed even when
        // swr_init fails.
        m_resampler.reset(resampler);
        if (rc < 0) return avMessage(rc);
        m_packet.reset(av_packet_alloc());
        m_frame.reset(av_frame_alloc());
        if (!m_packet || !m_frame) return QStringLiteral("out of memory");
        return {};
    }

    const AudioFormat& format() const { return m_audioFormat; }

    // A damaged packet does not end the run: its error is remembered and reading goes on. The
    // error is reported only if not one sample was decoded in the whole file.
    QString run(const std::function<bool()>& keepGoing) {
        int decoded = 0;
        QString lastProblem;
        for (;;) {
            if (!keepGoing()) return QStringLiteral("stopped");
            const int rc = av_read_frame(m_format.get(), m_packet.get());
            if (rc == AVERROR_EOF) break;
            if (rc < 0) {
                // A read that fails part way (the file vanished or was cut) is no song.
                return QStringLiteral("it could not be read to the end (%1)").arg(avMessage(rc));
            }
            if (m_packet->stream_index == m_stream) {
                const int sent = avcodec_send_packet(m_codec.get(), m_packet.get());
                if (sent < 0 && sent != AVERROR(EAGAIN)) lastProblem = avMessage(sent);
                // One packet may yield several frames or none. Taking them all now leaves the
                // codec room to accept the next packet.
                decoded += drain();
            }
            av_packet_unref(m_packet.get());
        }
        // A null packet tells the codec that the input has ended, so that it releases the frames
        // it still holds back.
        avcodec_send_packet(m_codec.get(), nullptr);
        decoded += drain();
        flushResampler();
        if (decoded == 0)
            return lastProblem.isEmpty()
                       ? QStringLiteral("it holds no decodable sound")
                       : QStringLiteral("its sound does not decode (%1)").arg(lastProblem);
        return {};
    }

private:
    int drain() {
        int frames = 0;
        while (avcodec_receive_frame(m_codec.get(), m_frame.get()) >= 0) {
            // This counts samples per channel, not frames of the codec; run() only needs to know
            // whether the sum is zero.
            frames += m_frame->nb_samples;
            convert(const_cast<const uint8_t**>(m_frame->extended_data), m_frame->nb_samples);
            av_frame_unref(m_frame.get());
        }
        return frames;
    }

    void convert(const uint8_t** input, int frames) {
        // This is an upper bound that includes samples held inside the converter. The number
        // really made may be lower, so the block is passed on with that count and not with the
        // size of the buffer.
        const int room = swr_get_out_samples(m_resampler.get(), frames);
        if (room <= 0) return;
        m_buffer.resize(size_t(room) * size_t(m_audioFormat.channels));
        auto* out = reinterpret_cast<uint8_t*>(m_buffer.data());
        const int made = swr_convert(m_resampler.get(), &out, room, input, frames);
        if (made > 0) m_block(m_buffer.data(), made);
    }

    // Null input asks the converter for whatever it still holds; with nothing held, convert()
    // returns early.
    void flushResampler() { convert(nullptr, 0); }

    const AudioBlock& m_block;
    std::unique_ptr<AVFormatContext, FormatCloser> m_format;
    std::unique_ptr<AVCodecContext, CodecCloser> m_codec;
    std::unique_ptr<SwrContext, ResamplerCloser> m_resampler;
    std::unique_ptr<AVPacket, PacketCloser> m_packet;
    std::unique_ptr<AVFrame, FrameCloser> m_frame;
    std::vector<float> m_buffer;
    AudioFormat m_audioFormat;
    int m_stream = -1;
};

}  // namespace

QString decodeAudio(const QString& path, const std::function<void(const AudioFormat&)>& started,
                    const AudioBlock& block, const std::function<bool()>& keepGoing) {
    quietenLibraries();
    Decoder decoder(block);
    const QString problem = decoder.open(path);
    if (!problem.isEmpty()) return problem;
    // The format is announced only after a successful open, so a file that fails to open triggers
    // neither callback.
    started(decoder.format());
    return decoder.run(keepGoing);
}
