// Ship files: any bytes are read or refused with a reason; what is read gives a small, finite mesh.
#include "FuzzInput.h"
#include "content/templates/ShipFile.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr;
    ShipFile ship;
    std::string error;
    if (!readShipFile(asFile(data, size), ship, error)) {
        require(!error.empty());
        return 0;
    }
    require(ship.shape.engines >= 1 && ship.shape.engines <= 8 && ship.mass > 0);
    const ShipModel model = shipModel(ship.shape);
    for (const Mesh* mesh : {&model.body, &model.canopy, &model.glow, &model.nozzles}) require(mesh->isValid() && mesh->vertexCount() < 100'000);
    for (const Vec3& exhaust : model.exhausts) require(std::isfinite(exhaust.x + exhaust.y + exhaust.z));
    return 0;
}
