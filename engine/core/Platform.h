#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

/// The current UTC time; tests fix it and move it by hand.
class UtcClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    TimePoint now() const { return fixed_ ? *fixed_ : std::chrono::system_clock::now(); }
    void setFixed(TimePoint time) { fixed_ = time; }
    void advance(std::chrono::system_clock::duration by);
    void release() { fixed_.reset(); }

private:
    std::optional<TimePoint> fixed_;
};

/// What the application offers the game: quit, web addresses, platform facts, pause and focus.
class Platform {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Opens an http or https address in the system browser; anything else is refused with a log line.
    bool openUrl(std::string_view url);
    void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }

    const std::string& platformName() const { return platformName_; }
    void setPlatformName(std::string name) { platformName_ = std::move(name); }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);

    /// The window mode the game asks for; none leaves the window as it was opened.
    void requestFullscreen(bool on) { fullscreenRequest_ = on; }
    std::optional<bool> fullscreenRequest() const { return fullscreenRequest_; }
    /// The share of the window's pixels, in percent, the 3D scene is asked to be drawn at.
    void requestSceneScale(int percent) { sceneScalePercent_ = percent; }
    int sceneScalePercent() const { return sceneScalePercent_; }

    UtcClock& clock() { return clock_; }
    const UtcClock& clock() const { return clock_; }

    /// Queues a pause or resume notification; components hear it at the start of the next frame.
    void notifyPaused(bool paused) { notifications_.push_back({Kind::Pause, paused}); }
    void notifyFocus(bool focused) { notifications_.push_back({Kind::Focus, focused}); }

    struct Notification {
        enum class Kind { Pause, Focus } kind;
        bool value;
    };
    using Kind = Notification::Kind;
    std::vector<Notification> takeNotifications() { return std::exchange(notifications_, {}); }
    /// The notifications queued for the next frame, in order.
    const std::vector<Notification>& pendingNotifications() const { return notifications_; }

    /// The game shows a still picture that only input changes (it is paused): a windowed loop may
    /// wait for events instead of drawing at full rate.
    void setIdle(bool idle) { idle_ = idle; }
    bool idle() const { return idle_; }

private:
    bool quitRequested_ = false;
    UrlOpener urlOpener_;
    std::string platformName_ = "LinuxPlayer";
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    UtcClock clock_;
    std::vector<Notification> notifications_;
    bool idle_ = false;
    std::optional<bool> fullscreenRequest_;
    int sceneScalePercent_ = 100;
};

/// True for an absolute http or https address without spaces or control characters.
bool isWebAddress(std::string_view url);

} // namespace hr
