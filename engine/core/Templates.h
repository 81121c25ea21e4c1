#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace hr {

class Engine;
class Node;

/// Fills the root node of a new copy; the copy's hooks run once the builder returns.
using TemplateBuilder = std::function<void(Node& root)>;

/// Builders registered by path ("Vehicles/3", "Levels/R1/L2") and the copies made from them.
class Templates {
public:
    explicit Templates(Engine& engine) : engine_(engine) {}

    void add(std::string path, TemplateBuilder builder);
    bool has(std::string_view path) const;
    /// A new copy under the parent (null: a root of the active scene); null and an error line for an unknown path.
    Node* instantiate(std::string_view path, Node* parent = nullptr);
    Node* instantiate(std::string_view path, Vec3 position, Quat rotation, Node* parent = nullptr);

private:
    Engine& engine_;
    std::map<std::string, TemplateBuilder, std::less<>> builders_;
};

} // namespace hr
