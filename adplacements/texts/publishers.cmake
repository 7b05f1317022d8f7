# The publishers' short codes and display names (the same list as company_name.cpp): each gets
# its own folder of agreement texts.
set(FPS_PUBLISHERS
  "qcw|青瓷湾互动娱乐有限公司"
  "yds|云端树网络科技有限公司"
  "bcg|北辰光数字娱乐有限公司"
  "lhy|林海屿游戏开发有限公司"
  "xhq|星火桥信息技术有限公司"
  "sfg|松风阁文化传播有限公司"
  "dqs|丹青山互娱科技有限公司"
  "ylt|月露台网络有限公司"
  "cyj|穿云箭游戏科技有限公司"
  "mst|鸣沙塘数字科技有限公司"
  "jhy|惊鸿翼互动网络有限公司"
  "hgz|寒光烛软件开发有限公司")
