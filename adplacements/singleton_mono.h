// Base of game components of which one instance may exist: a later one removes its own object.
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

template <class T>
class SingletonMono : public engine::Component {
 public:
  // The registered instance, or null; it is never created here.
  static T* Instance() { return instance; }

  void awake() override {
    if (instance && instance != this) {
      engine::log(std::string("SingletonMono: a second ") + typeName() + " removes \"" +
                  gameObject().name() + "\"");
      engine::destroy(&gameObject());
      return;
    }
    instance = static_cast<T*>(this);
  }
  void onDestroy() override {
    if (instance == this) instance = nullptr;
  }

  // Whether this component is the registered one: a second one's own hooks still run until its
  // object is gone at the end of the frame, and must then do nothing.
  bool isTheInstance() const { return instance == this; }

  static void resetStatics() { instance = nullptr; }

 protected:
  static inline T* instance = nullptr;
};
