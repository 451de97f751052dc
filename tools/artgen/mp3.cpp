#include <lame/lame.h>

#include <algorithm>
#include <memory>

#include "sound.h"

namespace art {

std::string encodeMp3(const Samples& samples, std::string* error) {
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> gf(lame_init(), lame_close);
    if (!gf) {
        *error = "the MP3 encoder could not start";
        return {};
    }
    lame_set_num_channels(gf.get(), 1);
    lame_set_mode(gf.get(), MONO);
    lame_set_in_samplerate(gf.get(), kRate);
    lame_set_out_samplerate(gf.get(), kRate);
    lame_set_brate(gf.get(), 48);
    lame_set_quality(gf.get(), 3);
    lame_set_bWriteVbrTag(gf.get(), 0);  // no info tag: nothing but audio frames
    lame_set_write_id3tag_automatic(gf.get(), 0);
    if (lame_init_params(gf.get()) < 0) {
        *error = "the MP3 encoder refused its settings";
        return {};
    }
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(),
                   [](float s) { return static_cast<short>(std::clamp(s, -1.0f, 1.0f) * 32000.0f); });
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 16384);
    int n = lame_encode_buffer(gf.get(), pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                               static_cast<int>(out.size()));
    if (n < 0) {
        *error = "the MP3 encoder failed";
        return {};
    }
    int m = lame_encode_flush(gf.get(), out.data() + n, static_cast<int>(out.size()) - n);
    if (m < 0) {
        *error = "the MP3 encoder failed at the end";
        return {};
    }
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n + m));
}

}  // namespace art
