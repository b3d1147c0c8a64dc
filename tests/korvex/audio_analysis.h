// Listening to korvex's sound in tests: a WAV reader for what OpenAL Soft's wave-file backend
// writes, an FFT, the fundamental of a stretch of samples and its loudness.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace audio {

struct Wav {
    int rate = 0;
    int channels = 0;
    std::vector<float> mono;  // channels averaged, -1..1
};

inline std::uint32_t le(const std::string& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// 16-bit PCM or 32-bit float, plain or extensible. A data chunk whose size was not written
// yet (the file is still being written) runs to the end of the file. Empty when unreadable.
inline Wav decode_wav(const std::string& b)
{
    Wav wav;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return wav;
    int format = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        std::size_t size = le(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + size <= b.size()) {
            format = static_cast<int>(le(b, body, 2));
            wav.channels = static_cast<int>(le(b, body + 2, 2));
            wav.rate = static_cast<int>(le(b, body + 4, 4));
            bits = static_cast<int>(le(b, body + 14, 2));
            if (format == 0xFFFE && size >= 26) format = static_cast<int>(le(b, body + 24, 2));
        } else if (id == "data") {
            if (size == 0 || body + size > b.size()) size = b.size() - body;
            const int bytes = bits / 8;
            if (wav.channels <= 0 || (bytes != 2 && bytes != 4)) return {};
            const std::size_t frame = static_cast<std::size_t>(bytes) * wav.channels;
            for (std::size_t f = body; f + frame <= body + size; f += frame) {
                float sum = 0.0f;
                for (int c = 0; c < wav.channels; ++c) {
                    const std::size_t s = f + static_cast<std::size_t>(c) * bytes;
                    if (format == 3 && bytes == 4) {
                        const std::uint32_t u = le(b, s, 4);
                        float v;
                        std::memcpy(&v, &u, 4);
                        sum += v;
                    } else if (format == 1 && bytes == 2) {
                        sum +=
                            static_cast<float>(static_cast<std::int16_t>(le(b, s, 2))) / 32768.0f;
                    } else {
                        return {};
                    }
                }
                wav.mono.push_back(sum / static_cast<float>(wav.channels));
            }
            return wav;
        }
        at = body + size + (size & 1);
    }
    return {};
}

inline Wav read_wav(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return decode_wav(std::string(std::istreambuf_iterator<char>(in), {}));
}

// In place, radix 2; the size is a power of two.
inline void fft(std::vector<std::complex<double>>& a)
{
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// The magnitude spectrum of `n` samples (a power of two) from `first`, Hann-windowed; empty
// when the samples run short.
inline std::vector<double> spectrum(const std::vector<float>& s, std::size_t first, std::size_t n)
{
    if (first + n > s.size()) return {};
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (n - 1));
        a[i] = s[first + i] * hann;
    }
    fft(a);
    std::vector<double> magnitude(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k) magnitude[k] = std::abs(a[k]);
    return magnitude;
}

// The strongest frequency between lo and hi Hz of `n` samples from `first`, refined between
// bins by a parabola through the peak and its neighbours; 0 when the samples run short.
inline double fundamental_hz(const std::vector<float>& s, std::size_t first, std::size_t n,
                             int rate, double lo = 30.0, double hi = 1000.0)
{
    const std::vector<double> m = spectrum(s, first, n);
    if (m.empty()) return 0.0;
    const double bin = static_cast<double>(rate) / static_cast<double>(n);
    const auto from = static_cast<std::size_t>(lo / bin) + 1;
    const auto to = std::min(m.size() - 2, static_cast<std::size_t>(hi / bin));
    std::size_t best = from;
    for (std::size_t k = from; k <= to; ++k)
        if (m[k] > m[best]) best = k;
    const double l = std::log(m[best - 1] + 1e-12);
    const double c = std::log(m[best] + 1e-12);
    const double r = std::log(m[best + 1] + 1e-12);
    const double d = l - 2.0 * c + r;
    const double shift = d != 0.0 ? 0.5 * (l - r) / d : 0.0;
    return (static_cast<double>(best) + shift) * bin;
}

// The largest magnitude between lo and hi Hz of `n` samples from `first`; 0 when short.
inline double band_peak(const std::vector<float>& s, std::size_t first, std::size_t n, int rate,
                        double lo, double hi)
{
    const std::vector<double> m = spectrum(s, first, n);
    const double bin = static_cast<double>(rate) / static_cast<double>(n);
    double peak = 0.0;
    for (std::size_t k = static_cast<std::size_t>(lo / bin); k < m.size() && k * bin <= hi; ++k)
        peak = std::max(peak, m[k]);
    return peak;
}

inline double rms(const std::vector<float>& s, std::size_t first, std::size_t n)
{
    double sum = 0.0;
    const std::size_t end = std::min(s.size(), first + n);
    for (std::size_t i = first; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
    return end > first ? std::sqrt(sum / static_cast<double>(end - first)) : 0.0;
}

}  // namespace audio
