#pragma once

namespace hr {

/// In the browser, copies the saved files from the page's memory to its lasting storage
/// (IndexedDB), in the background; a later visit reads them back before the game starts. Elsewhere
/// files on disk last already and this does nothing.
void keepInBrowserStorage();

} // namespace hr
