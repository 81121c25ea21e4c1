#pragma once
#include "engine/ui/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace hr {

/// A stretch of the shown text with one style; byte offsets into the plain text.
struct TextRun {
    int begin = 0;
    int end = 0;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;  ///< false: the text's own colour
    Color color;
    float size = 0;         ///< canvas units; 0: the text's own font size
    int link = -1;          ///< index into the links, or -1

    bool sameStyle(const TextRun& other) const {
        return bold == other.bold && italic == other.italic && hasColor == other.hasColor &&
               (!hasColor || color == other.color) && size == other.size && link == other.link;
    }
};

/// A named link region of the shown text; byte offsets into the plain text.
struct TextLink {
    std::string id;
    int begin = 0;
    int end = 0;
};

/// Splits marked-up text into styled runs and link regions.
///
/// Tags: <b>, <i>, <color=#RRGGBB> or <color=#RRGGBBAA>, <size=N>, <link="id"> (quotes optional),
/// each closed by its </…> tag. A tag that is malformed, unknown or closes nothing stays as literal
/// text; tags left open run to the end. Buffers are reused, so parsing a text again allocates only
/// when it grows.
class RichText {
public:
    /// Parses markup; with rich off the whole text is literal and shown as one run.
    void parse(std::string_view markup, bool rich);

    /// The text as shown, tags removed.
    const std::string& plainText() const { return plain_; }
    const std::vector<TextRun>& runs() const { return runs_; }
    const std::vector<TextLink>& links() const { return links_; }

private:
    bool applyTag(std::string_view tag);
    bool openLink(std::string_view id);
    bool closeLink();
    void append(char c);
    TextRun currentStyle() const;

    std::string plain_;
    std::vector<TextRun> runs_;
    std::vector<TextLink> links_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    int boldDepth_ = 0;
    int italicDepth_ = 0;
    int openLink_ = -1;
};

} // namespace hr
