#pragma once

namespace hr {

/// Object tags the menu screens test.
struct MenuTags {
    /// A region or level button that keeps its designer-set numbers instead of counting its siblings.
    static constexpr const char* tutorialObject = "tutorialObject";
};

} // namespace hr
