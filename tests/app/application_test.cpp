/*
 * Checks which addresses Application passes on to its URL opener, and how quit and the target
 * frame rate behave.
 */
#include <gtest/gtest.h>

#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "tests/support/log_capture.h"

using engine::Application;

TEST(Application, OpensOnlyStoreAndWebAddresses) {
  std::vector<std::string> opened;
  // Stands in for the system's opener and records what reaches it.
  Application::setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.test/game", true},
      {"http://example.test", true},
      {"market://details?id=com.velquin.fps", true},
      {"HTTPS://example.test", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.test/\n--new-window", false},
      {"https:", false},
      {"no scheme at all", false},
      {"", false},
  };
  test::LogCapture logs;
  for (const Case& c : cases) EXPECT_EQ(Application::openURL(c.url), c.opens) << c.url;
  // Four rows expect true, so refused addresses never got as far as the opener.
  EXPECT_EQ(opened.size(), 4u);
  // The opener refers to a local vector and must not outlive this test.
  Application::setUrlOpener(nullptr);
}

TEST(Application, QuitStopsTheRunAndFrameRateIsKept) {
  engine::Engine e;
  e.step();
  Application::quit();
  EXPECT_TRUE(e.quitRequested());
  e.run(100);  // returns at once
  // Still the single step made before quit.
  EXPECT_EQ(e.time().frameCount, 1u);
  // Zero is stored as -1.
  Application::setTargetFrameRate(0);
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::setTargetFrameRate(60);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_FALSE(Application::identifier().empty());
}
