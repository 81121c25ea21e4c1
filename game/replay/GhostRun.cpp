/*
 * Turns a recorded run into a compact binary file and back, and plays it by blending between
 * poses. encode writes a header, then each pose as a position step or whole position plus a packed
 * rotation, then a checksum; decode reads the same fields in the same order and rejects the file
 * at the first thing that does not fit. save and load wrap these two with the file handling.
 * Writer and Reader, packRotation and unpackRotation, and the position code in encode and
 * readPosition are pairs: a change to one side needs the same change to the other.
 */
#include "game/replay/GhostRun.h"

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace hr {
namespace {

constexpr char kMagic[4] = {'H', 'R', 'G', 'H'};
constexpr std::uint16_t kVersion = 1;
// A position step too long for 16-bit centimetres is written whole after this marker.
constexpr std::int16_t kWholePosition = INT16_MIN;
constexpr float kCentimetres = 100;
constexpr float kLargestSmallComponent = 0.70710678f; // of a unit quaternion's three smaller components
constexpr float kRotationSteps = 1023;
// Magic, version, ship number, race time and pose count: 16 bytes.
constexpr std::size_t kHeaderBytes = 4 + 2 + 2 + 4 + 4;
constexpr std::size_t kChecksumBytes = 4;
// The worst case has every pose written whole: marker, three floats and packed rotation, 18 bytes
// each. load passes this as its size limit.
constexpr std::size_t kMostFileBytes = kHeaderBytes + GhostRun::kMostPoses * (2 + 12 + 4) + kChecksumBytes;

std::uint32_t checksum(const char* bytes, std::size_t size) { // FNV-1a
    std::uint32_t hash = 2166136261u;
    // The cast to an unsigned byte keeps bytes above 127 from being sign-extended into the hash;
    // the product wraps at 32 bits by design of the hash.
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<std::uint8_t>(bytes[i])) * 16777619u;
    return hash;
}

// Writes the lowest byte first whatever the machine's own byte order, so 0x1234 becomes 34 12.
class Writer {
public:
    void u16(std::uint16_t v) { bytes(v, 2); }
    void i16(std::int16_t v) { bytes(static_cast<std::uint16_t>(v), 2); }
    void u32(std::uint32_t v) { bytes(v, 4); }
    void f32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    void raw(const char* data, std::size_t size) { out.append(data, size); }

    std::string out;

private:
    void bytes(std::uint32_t v, int count) {
        for (int i = 0; i < count; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
};

// Reads what Writer wrote, up to a given end. A read that would pass the end fails without moving
// the position. The string is held by reference and must outlive the reader.
class Reader {
public:
    Reader(const std::string& in, std::size_t end) : in_(in), end_(end) {}

    bool u16(std::uint16_t& v) {
        std::uint32_t wide = 0;
        if (!bytes(wide, 2)) return false;
        v = static_cast<std::uint16_t>(wide);
        return true;
    }
    bool i16(std::int16_t& v) {
        std::uint16_t bits = 0;
        if (!u16(bits)) return false;
        v = static_cast<std::int16_t>(bits);
        return true;
    }
    bool u32(std::uint32_t& v) { return bytes(v, 4); }
    bool f32(float& v) {
        std::uint32_t bits = 0;
        if (!u32(bits)) return false;
        std::memcpy(&v, &bits, 4);
        // Infinities and NaN count as failed reads, so no whole position or race time can bring
        // one in.
        return std::isfinite(v);
    }
    void skip(std::size_t count) { at_ = std::min(at_ + count, end_); }
    std::size_t at() const { return at_; }

private:
    bool bytes(std::uint32_t& v, int count) {
        if (at_ + static_cast<std::size_t>(count) > end_) return false;
        v = 0;
        for (int i = 0; i < count; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in_[at_++])) << (8 * i);
        return true;
    }

    const std::string& in_;
    std::size_t end_;
    std::size_t at_ = 0;
};

// "Smallest three": the index of the largest component in two bits, the other three in ten each.
std::uint32_t packRotation(Quat q) {
    q = normalized(q);
    std::array<float, 4> c{q.x, q.y, q.z, q.w};
    std::size_t largest = 0;
    for (std::size_t i = 1; i < 4; ++i) {
        if (std::fabs(c[i]) > std::fabs(c[largest])) largest = i;
    }
    // A quaternion and its negative are the same rotation, so flipping the signs to make the
    // largest component positive loses nothing, and its sign need not be stored.
    const float sign = c[largest] < 0 ? -1.0f : 1.0f;
    std::uint32_t packed = static_cast<std::uint32_t>(largest) << 30;
    int shift = 20;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i == largest) continue;
        // The three smaller components of a unit quaternion lie within plus or minus 0.7071;
        // scaling by that uses the full ten bits. A component of 0 gives 511.5, stored as 512, and
        // unpacks to about 0.0007.
        const float unit = std::clamp(c[i] * sign / kLargestSmallComponent, -1.0f, 1.0f);
        packed |= static_cast<std::uint32_t>(std::lround((unit + 1) * 0.5f * kRotationSteps)) << shift;
        shift -= 10;
    }
    return packed;
}

Quat unpackRotation(std::uint32_t packed) {
    const std::size_t largest = packed >> 30;
    std::array<float, 4> c{};
    float squares = 0;
    int shift = 20;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i == largest) continue;
        const float step = static_cast<float>((packed >> shift) & 0x3ff);
        c[i] = (step / kRotationSteps * 2 - 1) * kLargestSmallComponent;
        squares += c[i] * c[i];
        shift -= 10;
    }
    // The length of 1 gives back the dropped component. Three stored values near their limit can
    // sum to as much as 1.5, so the root is kept from going negative.
    c[largest] = std::sqrt(std::max(0.0f, 1 - squares));
    return normalized(Quat{c[0], c[1], c[2], c[3]});
}

// The first pose, and any after a step too long for centimetres, is written whole.
bool readPosition(Reader& in, bool first, Vec3 previous, Vec3& position) {
    std::int16_t x = 0, y = 0, z = 0;
    if (!in.i16(x)) return false;
    if (x == kWholePosition) return in.f32(position.x) && in.f32(position.y) && in.f32(position.z);
    // A step needs an earlier pose to start from, so a first pose without the marker is malformed.
    if (first || !in.i16(y) || !in.i16(z)) return false;
    position = previous + Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)} / kCentimetres;
    return true;
}

bool readRotation(Reader& in, Quat& rotation) {
    std::uint32_t packed = 0;
    if (!in.u32(packed)) return false;
    rotation = unpackRotation(packed);
    return true;
}

bool fitsInSteps(Vec3 step) {
    // 32767 steps are 327.67 metres between two poses. The limit is symmetric, so -32768 never
    // occurs as a step and stays free for the marker.
    constexpr float most = 32767;
    return std::fabs(step.x) <= most && std::fabs(step.y) <= most && std::fabs(step.z) <= most;
}

} // namespace

GhostPose GhostRun::poseAt(float seconds) const {
    if (poses.empty()) return {};
    const float slot = std::max(seconds, 0.0f) / kInterval;
    const auto index = static_cast<std::size_t>(slot);
    // From the last pose on, the ghost stays there. Before that, a slot of 2.25 blends poses 2 and
    // 3 with t = 0.25.
    if (index + 1 >= poses.size()) return poses.back();
    const float t = slot - static_cast<float>(index);
    const GhostPose& a = poses[index];
    const GhostPose& b = poses[index + 1];
    return {lerp(a.position, b.position, t), slerp(a.rotation, b.rotation, t)};
}

std::string GhostRun::encode() const {
    Writer out;
    out.raw(kMagic, sizeof kMagic);
    out.u16(kVersion);
    out.u16(static_cast<std::uint16_t>(ship));
    out.f32(raceSeconds);
    out.u32(static_cast<std::uint32_t>(poses.size()));
    Vec3 previous;
    for (std::size_t i = 0; i < poses.size(); ++i) {
        // Measured from the rebuilt position, not the recorded one. Moving 0.004 a pose from x =
        // 0, the second pose rounds 0.4 to 0, but the third measures 0.8 and rounds to 1, so slow
        // movement is not lost.
        const Vec3 steps = (poses[i].position - previous) * kCentimetres;
        const Vec3 rounded{std::round(steps.x), std::round(steps.y), std::round(steps.z)};
        if (i > 0 && fitsInSteps(rounded)) {
            out.i16(static_cast<std::int16_t>(rounded.x));
            out.i16(static_cast<std::int16_t>(rounded.y));
            out.i16(static_cast<std::int16_t>(rounded.z));
            previous = previous + rounded / kCentimetres; // as the reader will rebuild it, so errors never add up
        } else {
            out.i16(kWholePosition);
            out.f32(poses[i].position.x);
            out.f32(poses[i].position.y);
            out.f32(poses[i].position.z);
            previous = poses[i].position;
        }
        out.u32(packRotation(poses[i].rotation));
    }
    out.u32(checksum(out.out.data(), out.out.size()));
    return out.out;
}

std::optional<GhostRun> GhostRun::decode(const std::string& bytes, std::string& error) {
    // The size test comes first: it keeps the subtraction below from wrapping and guarantees that
    // the version can be read.
    if (bytes.size() < kHeaderBytes + kChecksumBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a ghost file";
        return std::nullopt;
    }
    const std::size_t body = bytes.size() - kChecksumBytes;
    Reader in(bytes, body);
    in.skip(sizeof kMagic);
    std::uint16_t version = 0, ship = 0;
    in.u16(version);
    // Tested before the checksum, so a file of another version is reported as such and not as
    // damaged.
    if (version != kVersion) {
        error = fmt::format("a ghost file of version {}, this game reads version {}", version, kVersion);
        return std::nullopt;
    }
    Reader end(bytes, bytes.size());
    end.skip(body);
    std::uint32_t stored = 0;
    if (!end.u32(stored) || stored != checksum(bytes.data(), body)) {
        error = "the checksum does not match: the file is damaged";
        return std::nullopt;
    }
    GhostRun run;
    std::uint32_t count = 0;
    // The count is bounded before it sizes the reserve below.
    if (!in.u16(ship) || !in.f32(run.raceSeconds) || !in.u32(count) || ship < 1 || !(run.raceSeconds > 0) || !std::isfinite(run.raceSeconds) || count == 0 ||
        count > kMostPoses) {
        error = "its header is out of range";
        return std::nullopt;
    }
    run.ship = ship;
    run.poses.reserve(count);
    Vec3 previous;
    for (std::uint32_t i = 0; i < count; ++i) {
        GhostPose pose;
        if (!readPosition(in, i == 0, previous, pose.position) || !readRotation(in, pose.rotation)) {
            error = fmt::format("pose {} of {} is cut short or malformed", i + 1, count);
            return std::nullopt;
        }
        previous = pose.position;
        run.poses.push_back(pose);
    }
    // The pose count and the body length must agree exactly.
    if (in.at() != body) {
        error = "it has bytes after its last pose";
        return std::nullopt;
    }
    return run;
}

std::optional<GhostRun> GhostRun::load(const std::filesystem::path& file) {
    std::error_code missing;
    // Having no ghost is normal and passes without a warning; only a file that exists but cannot
    // be used is logged.
    if (!std::filesystem::exists(file, missing)) return std::nullopt;
    std::string bytes, error;
    if (!readTextFile(file, bytes, error, kMostFileBytes)) {
        Log::warn("Ghost {} ignored: {}", file.string(), error);
        return std::nullopt;
    }
    std::optional<GhostRun> run = decode(bytes, error);
    if (!run) Log::warn("Ghost {} ignored: {}", file.string(), error);
    return run;
}

bool GhostRun::save(const std::filesystem::path& file) const {
    std::error_code failed;
    std::filesystem::create_directories(file.parent_path(), failed);
    // The run is written beside the target and renamed over it only when complete, so a failed
    // write leaves the earlier ghost as it was.
    const std::filesystem::path partial = file.string() + ".new";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        const std::string bytes = encode();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write leaves the stream in a failed state, so this one test covers them
        // all. The enclosing block closes the file before the rename.
        if (!out.flush()) {
            Log::warn("Could not save the ghost {}", file.string());
            return false;
        }
    }
    std::filesystem::rename(partial, file, failed);
    if (failed) {
        Log::warn("Could not save the ghost {}: {}", file.string(), failed.message());
        std::filesystem::remove(partial, failed);
        return false;
    }
    return true;
}

} // namespace hr
