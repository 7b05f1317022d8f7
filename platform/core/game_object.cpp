/*
 * Sets up scene objects, attaches components to them and delivers named messages. Changes of the
 * active flag or the parent go to the engine, which works out the active state down the tree and
 * runs the hooks. The message calls share one course: open an engine Scope, count the components
 * that accepted the method, and log an error if none did and a receiver was required.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

GameObject::GameObject(Engine& engine, Scene* scene, std::string name)
    : engine_(&engine), scene_(scene), name_(std::move(name)), transform_(*this) {
  setTypeId(typeIdOf<GameObject>());
  enterTable(engine.objectTable());
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
  // A value outside the range is logged and the old layer stays.
  if (layer < 0 || layer > 31) {
    logError(str("Layer ", layer, " is out of range 0..31 for \"", name_, "\""));
    return;
  }
  layer_ = layer;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_->hierarchyChanged(*this);
}

void GameObject::parentChanged(bool) {
  engine_->hierarchyChanged(*this);
}

void GameObject::attach(std::unique_ptr<Component> component, const MethodTable* methods,
                        std::uint32_t hooks, int executionOrder, const char* typeName,
                        std::uint32_t typeId) {
  Component& c = *component;
  c.setTypeId(typeId);
  c.enterTable(engine_->objectTable());
  c.gameObject_ = this;
  c.methods_ = methods;
  c.hooks_ = hooks;
  c.executionOrder_ = executionOrder;
  c.typeName_ = typeName;
  // The component must be filled in and in the list before the engine is told, because
  // componentAttached may run its awake at once by walking components_. The reference c stays
  // valid, as the move passes on only the pointer.
  components_.push_back(std::move(component));
  engine_->componentAttached(c);
}

int GameObject::deliver(Name method, const Value& argument) {
  int receivers = 0;
  // Index loop: a receiver may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (components_[i]->callMethod(method, argument)) ++receivers;
  }
  return receivers;
}

namespace {
void reportMissing(const GameObject& go, Name method, SendMessageOptions options, int receivers) {
  if (receivers == 0 && options == SendMessageOptions::RequireReceiver) {
    logError(str("SendMessage ", method.text(), " has no receiver on \"", go.name(), "\""));
  }
}
}  // namespace

void GameObject::sendMessage(Name method, const Value& argument, SendMessageOptions options) {
  Engine::Scope scope(*engine_);
  // An inactive object counts as having no receivers, so a required message to it is logged as an
  // error.
  int receivers = activeInHierarchy_ ? deliver(method, argument) : 0;
  reportMissing(*this, method, options, receivers);
}

void GameObject::sendMessageUpwards(Name method, const Value& argument,
                                    SendMessageOptions options) {
  Engine::Scope scope(*engine_);
  int receivers = 0;
  for (Transform* t = &transform_; t; t = t->parent()) {
    GameObject& go = t->gameObject();
    // An inactive object is skipped but the walk goes on, so an active parent above it still
    // receives the message. One receiver anywhere on the way is enough to avoid the error.
    if (go.activeInHierarchy_) receivers += go.deliver(method, argument);
  }
  reportMissing(*this, method, options, receivers);
}

namespace {
int broadcast(GameObject& go, Name method, const Value& argument) {
  // An inactive object cuts off its whole branch.
  if (!go.activeInHierarchy()) return 0;
  int receivers = 0;
  for (std::size_t i = 0; i < go.components().size(); ++i) {
    if (go.components()[i]->callMethod(method, argument)) ++receivers;
  }
  // The list is copied because a receiver may add or move children during the loop.
  std::vector<Transform*> children = go.transform().children();
  for (Transform* child : children) receivers += broadcast(child->gameObject(), method, argument);
  return receivers;
}
}  // namespace

void GameObject::broadcastMessage(Name method, const Value& argument, SendMessageOptions options) {
  Engine::Scope scope(*engine_);
  reportMissing(*this, method, options, broadcast(*this, method, argument));
}

}  // namespace engine
