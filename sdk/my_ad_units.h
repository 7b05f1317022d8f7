// The named kinds of ad unit; they only fill the base fields (the manager uses the base).
#pragma once

#include "sdk/my_ad_base.h"

class MyInsertAd : public MyADBase {
 public:
  using MyADBase::MyADBase;
};

class MyInsertVd : public MyADBase {
 public:
  using MyADBase::MyADBase;
};

class MyNativeAd : public MyADBase {
 public:
  using MyADBase::MyADBase;
};

class MyVideos : public MyADBase {
 public:
  using MyADBase::MyADBase;
};
