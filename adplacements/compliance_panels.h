// The compliance, about and SDK demonstration panels as object trees, and two scenes that show
// them: "Compliance" (the panel before the game, with the about panel) and "SdkDemo".
#pragma once

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace placements {

inline constexpr const char* kComplianceScene = "Compliance";
inline constexpr const char* kSdkDemoScene = "SdkDemo";
inline constexpr const char* kHealthAdvice =
    "抵制不良游戏，拒绝盗版游戏。\n注意自我保护，谨防受骗上当。\n"
    "适度游戏益脑，沉迷游戏伤身。\n合理安排时间，享受健康生活。";
inline constexpr const char* kAgreementLine = "我已阅读并同意《用户协议》和《隐私政策》";
inline constexpr const char* kAgreementTip = "请先阅读并勾选同意《用户协议》和《隐私政策》";

// The publisher of this build (a build setting) and where its texts lie under the assets.
inline constexpr const char* kAgreementFolder = "texts/";

// Each builds under `canvas` and returns the panel's root (the about panel starts hidden).
engine::GameObject* buildCompliancePanel(engine::GameObject& canvas);
engine::GameObject* buildAboutPanel(engine::GameObject& canvas);
engine::GameObject* buildDemoPanel(engine::GameObject& canvas);

void buildComplianceScene(engine::Scene& scene);
void buildSdkDemoScene(engine::Scene& scene);
void registerComplianceScenes(engine::Engine& engine);

}  // namespace placements
