/*
 * Reads markup byte by byte in one pass, dropping the tags it accepts and appending everything
 * else to the plain text. Tags change the open state: depth counters for bold and italic, stacks
 * for colour and size, and a single open link. Each appended byte takes the style of that state
 * and extends the last run or starts a new one. Closing a colour or size brings back the one
 * outside it, and tags of different kinds may close in any order.
 */
#include "engine/ui/RichText.h"

#include "engine/core/DecimalText.h"

#include <limits>
#include <optional>

namespace hr {
namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> parseHexColor(std::string_view text) {
    // Only lengths 7 and 9 pass, so the digit pairs read below never run past the end; with six
    // digits alpha stays 1.
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const auto high = hexDigit(text[i]);
        const auto low = hexDigit(text[i + 1]);
        if (!high || !low) return std::nullopt;
        channels[channel] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> parsePositiveNumber(std::string_view text) {
    const std::optional<double> value = parseDecimal(text);
    // Written as a negated comparison so that NaN is refused too. Zero must be refused because a
    // run's size of 0 means the text's own, and the upper bound keeps the cast within float's
    // range.
    if (!value || !(*value > 0) || *value > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

// The value of "name=value", or nothing when the tag is not that name.
std::optional<std::string_view> valueOf(std::string_view tag, std::string_view name) {
    // The tag must be longer than the name, which makes the index of the '=' valid.
    if (tag.size() <= name.size() || tag.substr(0, name.size()) != name || tag[name.size()] != '=') return std::nullopt;
    return unquoted(tag.substr(name.size() + 1));
}

bool open(int& depth) {
    ++depth;
    return true;
}

bool close(int& depth) {
    if (depth == 0) return false;
    --depth;
    return true;
}

template <class T>
bool popIfAny(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
}

template <class T>
bool pushIfValid(std::vector<T>& stack, std::optional<T> value) {
    if (!value) return false;
    stack.push_back(*value);
    return true;
}

} // namespace

void RichText::parse(std::string_view markup, bool rich) {
    plain_.clear();
    runs_.clear();
    links_.clear();
    // Tags left open in the previous text must not style this one.
    colors_.clear();
    sizes_.clear();
    boldDepth_ = italicDepth_ = 0;
    openLink_ = -1;

    for (std::size_t i = 0; i < markup.size(); ++i) {
        if (rich && markup[i] == '<') {
            const std::size_t close = markup.find('>', i + 1);
            // A refused tag adds only its '<' to the text and scanning resumes at the next byte,
            // so a stray '<' does not spoil a real tag right after it.
            if (close != std::string_view::npos && applyTag(markup.substr(i + 1, close - i - 1))) {
                i = close;
                continue;
            }
        }
        append(markup[i]);
    }
    closeLink(); // a link left open runs to the end
}

bool RichText::applyTag(std::string_view tag) {
    if (tag == "b") return open(boldDepth_);
    if (tag == "i") return open(italicDepth_);
    if (tag == "/b") return close(boldDepth_);
    if (tag == "/i") return close(italicDepth_);
    if (tag == "/color") return popIfAny(colors_);
    if (tag == "/size") return popIfAny(sizes_);
    if (tag == "/link") return closeLink();
    if (auto value = valueOf(tag, "color")) return pushIfValid(colors_, parseHexColor(*value));
    if (auto value = valueOf(tag, "size")) return pushIfValid(sizes_, parsePositiveNumber(*value));
    if (auto value = valueOf(tag, "link")) return openLink(*value);
    return false;
}

bool RichText::closeLink() {
    if (openLink_ < 0) return false;
    // A link closed with no text inside stays in the list with its end equal to its begin.
    links_[static_cast<std::size_t>(openLink_)].end = static_cast<int>(plain_.size());
    openLink_ = -1;
    return true;
}

bool RichText::openLink(std::string_view id) {
    if (openLink_ >= 0 || id.empty()) return false; // links do not nest
    const int begin = static_cast<int>(plain_.size());
    links_.push_back(TextLink{std::string(id), begin, begin});
    // An index stays valid when links_ grows, and it is what the runs carry.
    openLink_ = static_cast<int>(links_.size()) - 1;
    return true;
}

TextRun RichText::currentStyle() const {
    TextRun style;
    style.bold = boldDepth_ > 0;
    style.italic = italicDepth_ > 0;
    style.hasColor = !colors_.empty();
    if (style.hasColor) style.color = colors_.back();
    style.size = sizes_.empty() ? 0.0f : sizes_.back();
    style.link = openLink_;
    return style;
}

void RichText::append(char c) {
    const int at = static_cast<int>(plain_.size());
    plain_.push_back(c);
    TextRun style = currentStyle();
    // Joining equal styles keeps neighbouring runs different: bold closed and reopened with
    // nothing between still gives one run.
    if (!runs_.empty() && runs_.back().end == at && runs_.back().sameStyle(style)) {
        runs_.back().end = at + 1;
        return;
    }
    style.begin = at;
    style.end = at + 1;
    runs_.push_back(style);
}

} // namespace hr
