#include "game/track/Coin.h"

#include "engine/core/Engine.h"
#include "game/data/GameConstants.h"
#include "game/data/GameManager.h"
#include "game/data/Tags.h"
#include "game/track/Maganet.h"

#include <algorithm>

namespace hr {
namespace {

constexpr float kPickUpDistance = 0.15f;
constexpr float kEffectSeconds = 1;
// Magnets a coin can be within reach of at once without allocating: more than a race has ships.
constexpr std::size_t kMagnetsInReach = 8;

} // namespace

void Coin::SetData(Node* newTarget, float speed) {
    target = newTarget;
    attractSpeed = speed;
}

void Coin::onFirstFrame() {
    if (!_effectCopy) prepareEffect();
    inReach_.reserve(kMagnetsInReach);
    inReachNow_.reserve(kMagnetsInReach);
}

// A magnet catches the coin as it comes within reach, the way a trigger fires on entering: one whose
// reach the coin stays in does not catch it again, so a coin flying on keeps to the newest magnet.
void Coin::onPhysicsStep() {
    const Vec3 here = node().position();
    const Engine* ownEngine = &engine();
    inReachNow_.clear();
    for (Maganet* magnet : Maganet::active()) {
        const Node& magnetNode = magnet->node();
        if (&magnetNode.engine() != ownEngine) continue;
        const float reach = magnet->radius + coinRadius;
        const Vec3 apart = magnetNode.position() - here;
        if (dot(apart, apart) > reach * reach) continue;
        inReachNow_.push_back(magnet);
        if (std::find(inReach_.begin(), inReach_.end(), magnet) == inReach_.end()) magnet->attract(*this);
    }
    inReach_.swap(inReachNow_);
}

void Coin::prepareEffect() {
    _effectCopy = engine().templates().instantiate(_effect, node().position(), node().rotation());
    if (!_effectCopy) return;
    _effectCopy->setActive(false);
    _audioSource = _effectCopy->getComponentInChildren<AudioSource>(true);
}

void Coin::onLatePhysicsStep() {
    if (!target) return;
    const Vec3 goal = target->position();
    const Vec3 moved = moveTowards(node().position(), goal, attractSpeed * engine().time().deltaTime());
    node().setPosition(moved);
    if (distance(moved, goal) < kPickUpDistance) Picked();
}

void Coin::Picked() {
    playPickupEffect();
    // Opponents' magnets take coins off the track too, but only the player's pickups are the player's.
    if (pulledByThePlayer()) GameConstants::collectedCoins += 1;
    node().setActive(false);
}

// The magnet sits on a ship whose root carries the player's tag.
bool Coin::pulledByThePlayer() const {
    for (const Node* node = target.get(); node; node = node->parent()) {
        if (node->compareTag(Tags::player)) return true;
    }
    return false;
}

void Coin::playPickupEffect() {
    Node* effect = _effectCopy.get();
    if (!effect) return;
    effect->setPositionAndRotation(node().position(), node().rotation());
    effect->setActive(true);
    effect->destroy(kEffectSeconds);
    if (!_audioSource || !GameManager::Instance) return;
    // The effect's source carries the coin clip; an unassigned catalogue clip keeps the coin silent.
    if (GameManager::Instance->GameSettings().soundClips.coinCollection.empty()) return;
    _audioSource->playOneShot(_audioSource->clip());
}

void Coin::onDestroyed() {
    // An effect never shown would otherwise outlive its coin.
    if (_effectCopy && !_effectCopy->activeSelf()) _effectCopy->destroy();
}

} // namespace hr
