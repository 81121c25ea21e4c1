#pragma once

namespace hr {

class ControllerManager;
class Scene;

/// The race HUD of the control scene, laid out in the screen's zones: map top-left; laps, position
/// and clock in the top row; pause and camera top-right; steer buttons bottom-left; speed and the
/// nitrous gauge bottom-centre; brake and the side-thrust slider bottom-right. The touch pad fills
/// the screen under it all.
void addRaceHud(Scene& scene, ControllerManager& manager);

} // namespace hr
