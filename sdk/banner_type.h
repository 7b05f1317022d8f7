// Where banners go: the values the plugin expects.
#pragma once

enum class BannerType { Top = 0, Bottom = 1, Both = 2 };
