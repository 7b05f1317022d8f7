// Who takes damage by name for a collider's object: the nearest object, from it upwards, with
// a component that answers "ApplyDamage" (a soldier's CharacterDamage, which the world reaches
// only by its message).
#pragma once

namespace engine {
class GameObject;
}

namespace damage_receiver {

engine::GameObject* find(engine::GameObject& object);

}  // namespace damage_receiver
