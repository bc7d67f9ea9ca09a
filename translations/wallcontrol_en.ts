<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ConfigList</name>
    <message>
        <source>无法打开文件!</source>
        <translation>Cannot open the file!</translation>
    </message>
    <message>
        <source>文件太大, 不是配置文件!</source>
        <translation>The file is too large for a configuration list!</translation>
    </message>
    <message>
        <source>不是配置文件!</source>
        <translation>The file is not a configuration list!</translation>
    </message>
</context>
<context>
    <name>ControlPages</name>
    <message>
        <source>正在读取，请等本次读取结束</source>
        <translation>A read is running; wait until it ends</translation>
    </message>
    <message>
        <source>图像冻结</source>
        <translation>Still</translation>
    </message>
    <message>
        <source>系统信息</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>温度信息</source>
        <translation>TempInfo</translation>
    </message>
    <message>
        <source>读取所有</source>
        <translation>Read All</translation>
    </message>
    <message>
        <source>停止读取</source>
        <translation>Stop reading</translation>
    </message>
    <message>
        <source>读</source>
        <translation>R</translation>
    </message>
    <message>
        <source>写</source>
        <translation>W</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>基色调整</source>
        <translation>DlpColor</translation>
    </message>
    <message>
        <source>屏参设置</source>
        <translation>Panel Control</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>LVDS信号标准</source>
        <translation>LVDS</translation>
    </message>
    <message>
        <source>色彩制式</source>
        <translation>ColorSys</translation>
    </message>
    <message>
        <source>动态模式</source>
        <translation>Active Mode</translation>
    </message>
    <message>
        <source>遥控按键</source>
        <translation>Remote Keys</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>亮  度</source>
        <translation>Brighness</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>清晰度</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>饱和度</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>色  调</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>降  噪</source>
        <translation>3DNR</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>高</source>
        <translation>High</translation>
    </message>
    <message>
        <source>图像翻转</source>
        <translation>Rollovers</translation>
    </message>
    <message>
        <source>90°</source>
        <translation>90°</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>270°</source>
        <translation>270°</translation>
    </message>
    <message>
        <source>画质调整</source>
        <translation>VISION</translation>
    </message>
    <message>
        <source>水平位置</source>
        <translation>Hor Pos</translation>
    </message>
    <message>
        <source>垂直位置</source>
        <translation>Ver Pos</translation>
    </message>
    <message>
        <source>时  钟</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>相  位</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>水平框架</source>
        <translation>Hor Scale</translation>
    </message>
    <message>
        <source>垂直框架</source>
        <translation>Ver Scale</translation>
    </message>
    <message>
        <source>框架开关</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>水平尺寸</source>
        <translation>Hor Size</translation>
    </message>
    <message>
        <source>垂直尺寸</source>
        <translation>Ver Size</translation>
    </message>
    <message>
        <source>风  扇</source>
        <translation>Fan</translation>
    </message>
    <message>
        <source>无信号</source>
        <translation>NoSignal</translation>
    </message>
    <message>
        <source>普通</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>蓝屏</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>黑屏</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>关背光</source>
        <translation>Backlight Off</translation>
    </message>
    <message>
        <source>背光亮度</source>
        <translation>BackLight</translation>
    </message>
    <message>
        <source>边缘亮度</source>
        <translation>Edge Brightness</translation>
    </message>
    <message>
        <source>投影方向</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>正投正向</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>背投正向</source>
        <translation>Rear</translation>
    </message>
    <message>
        <source>正投反向</source>
        <translation>Front Inverted</translation>
    </message>
    <message>
        <source>背投反向</source>
        <translation>Rear Inverted</translation>
    </message>
    <message>
        <source>色温模式</source>
        <translation>BC Mode</translation>
    </message>
    <message>
        <source>伽玛模式</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>模式1</source>
        <translation>Mode1</translation>
    </message>
    <message>
        <source>模式2</source>
        <translation>Mode2</translation>
    </message>
    <message>
        <source>模式3</source>
        <translation>Mode3</translation>
    </message>
    <message>
        <source>模式4</source>
        <translation>Mode4</translation>
    </message>
    <message>
        <source>模式5</source>
        <translation>Mode5</translation>
    </message>
    <message>
        <source>色坐标X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>色坐标Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>增益Gain</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>去雾度</source>
        <translation>RemoveMistLevel</translation>
    </message>
    <message>
        <source>半 屏</source>
        <translation>HalfScreen</translation>
    </message>
    <message>
        <source>去雾功能</source>
        <translation>RemoveMist Fun</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>低照度</source>
        <translation>LowLight</translation>
    </message>
    <message>
        <source>除 白</source>
        <translation>RemoveWhite</translation>
    </message>
    <message>
        <source>色彩自动调整</source>
        <translation>ColorAuto</translation>
    </message>
    <message>
        <source>ADC调整</source>
        <translation>ADC Adjust</translation>
    </message>
    <message>
        <source>色差调整</source>
        <translation>Chromatism</translation>
    </message>
    <message>
        <source>位置自动调整</source>
        <translation>AutoAdjust</translation>
    </message>
    <message>
        <source>重 显 率</source>
        <translation>OverScan</translation>
    </message>
    <message>
        <source>画 中 画</source>
        <translation>PIP</translation>
    </message>
    <message>
        <source>副 画 面</source>
        <translation>Sub Picture</translation>
    </message>
    <message>
        <source>边框颜色</source>
        <translation>FrameColor</translation>
    </message>
    <message>
        <source>尺  寸</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>交  换</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>版本信息</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>设置地址</source>
        <translation>Set Addr</translation>
    </message>
    <message>
        <source>工厂初始化</source>
        <translation>FacRest</translation>
    </message>
    <message>
        <source>不规则拼接</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>16灰阶</source>
        <translation>16 Gray</translation>
    </message>
    <message>
        <source>32灰阶</source>
        <translation>32 Gray</translation>
    </message>
    <message>
        <source>64灰阶</source>
        <translation>64 Gray</translation>
    </message>
    <message>
        <source>256灰阶</source>
        <translation>256 Gray</translation>
    </message>
    <message>
        <source>彩条</source>
        <translation>ColorBar</translation>
    </message>
    <message>
        <source>黑</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>青</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>黄</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>紫</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>电源</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>信号</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>工厂菜单</source>
        <translation>Factory</translation>
    </message>
    <message>
        <source>主副交换</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>系统保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>0°</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>1366X768三星</source>
        <translation>1366X768SAMSUNG</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>White</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>紫色</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Yellow</translation>
    </message>
</context>
<context>
    <name>MatrixSettings</name>
    <message>
        <source>此屏的矩阵输出超出了 1000 项的连接表，不能设置</source>
        <translation>This unit&apos;s matrix outputs lie beyond the 1000 entries of the connection table; they cannot be set</translation>
    </message>
    <message>
        <source>所选单元不在拼接墙内</source>
        <translation>The cell is outside the wall</translation>
    </message>
</context>
<context>
    <name>PlanRefusal</name>
    <message>
        <source>没有保存此预案</source>
        <translation>Do not save this plan!</translation>
    </message>
    <message>
        <source>幕墙单元太多,矩阵表放不下此预案</source>
        <translation>The wall has too many units for the matrix tables; the plan cannot be kept</translation>
    </message>
    <message>
        <source>  有重命名</source>
        <translation>Repeat name</translation>
    </message>
    <message>
        <source>预案名不能为空</source>
        <translation>Name can not be empty</translation>
    </message>
    <message>
        <source>预案名不能含控制字符</source>
        <translation>The name must not contain control characters</translation>
    </message>
    <message>
        <source>预案名未能保存</source>
        <translation>The name could not be saved</translation>
    </message>
</context>
<context>
    <name>PortOpenFailure</name>
    <message>
        <source>（波特率序号应为 0 到 14）</source>
        <translation> (the baud-rate index is 0 to 14)</translation>
    </message>
    <message>
        <source>（校验应为 0 到 4）</source>
        <translation> (parity is 0 to 4)</translation>
    </message>
    <message>
        <source>（数据位应为 5 到 8）</source>
        <translation> (data bits are 5 to 8)</translation>
    </message>
    <message>
        <source>（停止位应为 0 到 2）</source>
        <translation> (stop bits are 0 to 2)</translation>
    </message>
    <message>
        <source>（1.5 个停止位只能用于 5 个数据位）</source>
        <translation> (1.5 stop bits need 5 data bits)</translation>
    </message>
    <message>
        <source>（流控应为 0 到 4）</source>
        <translation> (flow control is 0 to 4)</translation>
    </message>
    <message>
        <source>设备%1未设置串口 (PortNo = 0)</source>
        <translation>Device %1 has no serial port (PortNo = 0)</translation>
    </message>
    <message>
        <source>串口 %1 不存在</source>
        <translation>Serial port %1 does not exist</translation>
    </message>
    <message>
        <source>没有打开串口 %1 的权限（请把用户加入 dialout 组，然后重新登录）</source>
        <translation>No permission to open serial port %1 (add the user to the dialout group, then log in again)</translation>
    </message>
    <message>
        <source>串口 %1 已被其他程序占用</source>
        <translation>Serial port %1 is in use by another program</translation>
    </message>
    <message>
        <source>串口 %1 的设置无效: %2%3</source>
        <translation>Invalid setting for serial port %1: %2%3</translation>
    </message>
    <message>
        <source>串口 %1 打开失败: %2</source>
        <translation>Cannot open serial port %1: %2</translation>
    </message>
</context>
<context>
    <name>PortStatus</name>
    <message>
        <source>串口: %1</source>
        <translation>Serial: %1</translation>
    </message>
    <message>
        <source>波特率: %1</source>
        <translation>Baud: %1</translation>
    </message>
    <message>
        <source>串口状态: 打开</source>
        <translation>Com Satus: Open</translation>
    </message>
    <message>
        <source>串口状态: 打开失败</source>
        <translation>Com Satus: failure</translation>
    </message>
</context>
<context>
    <name>RawSender</name>
    <message>
        <source>命令太长, 最多1000个字节!</source>
        <translation>The command is too long: at most 1000 bytes!</translation>
    </message>
    <message>
        <source>命令提示信息框</source>
        <translation>Command</translation>
    </message>
</context>
<context>
    <name>ReadBack</name>
    <message>
        <source>读取状态: </source>
        <translation>Read State: </translation>
    </message>
    <message>
        <source>读取状态: 成功</source>
        <translation>Read State: Success</translation>
    </message>
    <message>
        <source>读取状态: 失败</source>
        <translation>Read State: Failure</translation>
    </message>
    <message>
        <source>信息提示框</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>您终止了读取!</source>
        <translation>You terminated the read!</translation>
    </message>
    <message>
        <source>读取结束!</source>
        <translation>Read Over!</translation>
    </message>
</context>
<context>
    <name>RollDialog</name>
    <message>
        <source>请先选择一个轮询组!</source>
        <translation>Please select a group first!</translation>
    </message>
    <message>
        <source>每组最多100项!</source>
        <translation>A group holds at most 100 items!</translation>
    </message>
</context>
<context>
    <name>SettingsWarning</name>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>设置文件无法读取: %1
所有登录均已锁定, 直到它能被读取。</source>
        <translation>The settings file cannot be read: %1
Every login is locked until it can be read.</translation>
    </message>
</context>
<context>
    <name>TimerList</name>
    <message>
        <source>星期日</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>星期一</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>星期二</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>星期三</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>星期四</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>星期五</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>星期六</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>不重复</source>
        <translation>Not repeat</translation>
    </message>
    <message>
        <source>每分钟重复</source>
        <translation>Every Minute</translation>
    </message>
    <message>
        <source>每小时重复</source>
        <translation>Every Hour</translation>
    </message>
    <message>
        <source>每天重复</source>
        <translation>Every Day</translation>
    </message>
    <message>
        <source>每周重复</source>
        <translation>Every Week</translation>
    </message>
    <message>
        <source>每月重复</source>
        <translation>Every Month</translation>
    </message>
    <message>
        <source>每年重复</source>
        <translation>Every Year</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month </translation>
    </message>
    <message>
        <source>日</source>
        <translation>Day </translation>
    </message>
    <message>
        <source>时</source>
        <translation>Hour </translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minute </translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Second </translation>
    </message>
    <message>
        <source>起始地址</source>
        <translation>Start Address</translation>
    </message>
    <message>
        <source>结束地址</source>
        <translation>End address</translation>
    </message>
    <message>
        <source>开机</source>
        <translation>PowerOn</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>PowerOff</translation>
    </message>
    <message>
        <source>预案</source>
        <translation>Plan</translation>
    </message>
</context>
<context>
    <name>TourTimer</name>
    <message>
        <source>启动 %1</source>
        <translation>start %1</translation>
    </message>
    <message>
        <source>停止轮巡</source>
        <translation>stop tour</translation>
    </message>
</context>
<context>
    <name>wall::AddressDialog</name>
    <message>
        <source>设置地址</source>
        <translation>Addr Set</translation>
    </message>
    <message>
        <source>垂直地址</source>
        <translation>Ver Addr</translation>
    </message>
    <message>
        <source>水平地址</source>
        <translation>Hor Addr</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>随机码</source>
        <translation>Random code</translation>
    </message>
    <message>
        <source>生成随机码</source>
        <translation>Generate code</translation>
    </message>
</context>
<context>
    <name>wall::AdvancedLoginDialog</name>
    <message>
        <source>高级功能</source>
        <translation>Advanced Features</translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation>User Name:</translation>
    </message>
    <message>
        <source>密    码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>确  认</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>取 消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failure</translation>
    </message>
    <message>
        <source>用户名或密码出错，累积三次将关闭系统!</source>
        <translation>User name or password error，Accumulated three times the system will shut down!</translation>
    </message>
    <message>
        <source>用户名或密码错误!</source>
        <translation>User name or password error!</translation>
    </message>
</context>
<context>
    <name>wall::AlarmController</name>
    <message>
        <source>报警</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>还没有定义报警。管理员用 wallctl alarm set 或远程接口定义报警。</source>
        <translation>No alarm is defined yet. An administrator defines alarms with wallctl alarm set or through the remote API.</translation>
    </message>
    <message>
        <source>报警 %1 没有能够显示: %2</source>
        <translation>Alarm %1 could not go up: %2</translation>
    </message>
    <message>
        <source>报警 %1 等待: 更紧急的报警正在显示</source>
        <translation>Alarm %1 waits: a more urgent alarm is up</translation>
    </message>
    <message>
        <source>报警 %1 已清除</source>
        <translation>Alarm %1 cleared</translation>
    </message>
    <message>
        <source>没有定义的报警</source>
        <translation>No alarm defined</translation>
    </message>
    <message>
        <source>清除报警</source>
        <translation>Clear alarm</translation>
    </message>
    <message>
        <source>报警: %1</source>
        <translation>Alarm: %1</translation>
    </message>
    <message>
        <source> (另有 %1 个报警等待)</source>
        <translation> (%1 more waiting)</translation>
    </message>
</context>
<context>
    <name>wall::ColourToolbar</name>
    <message>
        <source>颜色工具栏</source>
        <translation>Wall Color</translation>
    </message>
    <message>
        <source>幕墙颜色自定义</source>
        <translation>Wall Custom Colors</translation>
    </message>
</context>
<context>
    <name>wall::DemoMode</name>
    <message>
        <source> — 演示模式（模拟显示墙）</source>
        <translation> — Demo (simulated wall)</translation>
    </message>
    <message>
        <source>演示模式：没有串口，命令发往模拟显示墙</source>
        <translation>Demo mode: no serial port, commands go to the simulated wall</translation>
    </message>
    <message>
        <source>演示模式：模拟显示墙</source>
        <translation>Demo mode: simulated wall</translation>
    </message>
    <message>
        <source>全部功能已开放</source>
        <translation>All features open</translation>
    </message>
    <message>
        <source>演示模式：所有页面和菜单不需登录即可使用</source>
        <translation>Demo mode: every page and menu is usable without a login</translation>
    </message>
    <message>
        <source>虚拟显示墙</source>
        <translation>Virtual wall</translation>
    </message>
</context>
<context>
    <name>wall::DeviceTools</name>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>显示屏登录码 &quot;%1&quot; 不是五位数字，未发送（设置 System/DisplayLoginCode）</source>
        <translation>The display login code &quot;%1&quot; is not five digits; nothing sent (setting System/DisplayLoginCode)</translation>
    </message>
    <message>
        <source>屏号大于 %1 的显示屏无法登出，未发送：%2</source>
        <translation>Displays with IDs above %1 cannot be logged out; not sent: %2</translation>
    </message>
</context>
<context>
    <name>wall::FactoryDialog</name>
    <message>
        <source>工厂菜单入口</source>
        <translation>Factory menu entrance</translation>
    </message>
    <message>
        <source>请输入密码：</source>
        <translation>Please enter your password:</translation>
    </message>
    <message>
        <source>确  定</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>错误提示</source>
        <translation>errors</translation>
    </message>
    <message>
        <source>数据输入错误!</source>
        <translation>Data entry errors!</translation>
    </message>
</context>
<context>
    <name>wall::FreeSplicingDialog</name>
    <message>
        <source>命令提示信息框</source>
        <translation>Command prompt message box</translation>
    </message>
    <message>
        <source>数据输入错误!</source>
        <translation>Data entry errors!</translation>
    </message>
    <message>
        <source>注意：单元超出了幕墙的边缘</source>
        <translation>Note: the unit reaches past the edge of the wall</translation>
    </message>
    <message>
        <source>任意拼接控制窗口</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>幕墙总长度    </source>
        <translation>Total length of the wall</translation>
    </message>
    <message>
        <source>幕墙总高度    </source>
        <translation>Total height of wall</translation>
    </message>
    <message>
        <source>单元水平起始位置      </source>
        <translation>Unit H Start</translation>
    </message>
    <message>
        <source>单元垂直起始位置      </source>
        <translation>Unit V Start</translation>
    </message>
    <message>
        <source>单元水平大小     </source>
        <translation>Unit H Size</translation>
    </message>
    <message>
        <source>单元垂直大小     </source>
        <translation>Unit V Size</translation>
    </message>
    <message>
        <source>应  用</source>
        <translation>Applications</translation>
    </message>
    <message>
        <source>任意拼接</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>开</source>
        <translation>On</translation>
    </message>
    <message>
        <source>读</source>
        <translation>R</translation>
    </message>
    <message>
        <source>写</source>
        <translation>W</translation>
    </message>
    <message>
        <source>读本页数据</source>
        <translation>Read Page</translation>
    </message>
    <message>
        <source>微调控制</source>
        <translation>Fine-tuning control</translation>
    </message>
    <message>
        <source>水平位置</source>
        <translation>Hor Pos</translation>
    </message>
    <message>
        <source>水平大小</source>
        <translation>Hor Size</translation>
    </message>
    <message>
        <source>垂直位置</source>
        <translation>Ver Pos</translation>
    </message>
    <message>
        <source>垂直大小</source>
        <translation>Ver Size</translation>
    </message>
</context>
<context>
    <name>wall::HistoryDialog</name>
    <message>
        <source>操作记录</source>
        <translation>History</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>来源</source>
        <translation>Front end</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>最近一小时</source>
        <translation>Last hour</translation>
    </message>
    <message>
        <source>最近一天</source>
        <translation>Last day</translation>
    </message>
    <message>
        <source>最近七天</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <source>最近三十天</source>
        <translation>Last 30 days</translation>
    </message>
    <message>
        <source>桌面</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>API</source>
        <translation>API</translation>
    </message>
    <message>
        <source>文本协议</source>
        <translation>Line protocol</translation>
    </message>
    <message>
        <source>定时</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>轮巡</source>
        <translation>Tour</translation>
    </message>
    <message>
        <source>报警</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>已发送</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>被拒绝</source>
        <translation>Refused</translation>
    </message>
    <message>
        <source>未发送</source>
        <translation>Dropped</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>部分发送</source>
        <translation>Partly sent</translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>操作者</source>
        <translation>Who</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Arguments</translation>
    </message>
    <message>
        <source>字节</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>耗时(ms)</source>
        <translation>Took (ms)</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>撤销 #%1</source>
        <translation>Undo of #%1</translation>
    </message>
    <message>
        <source>共 %1 条记录</source>
        <translation>%1 entries</translation>
    </message>
    <message>
        <source>操作记录不可用：%1</source>
        <translation>No history is kept: %1</translation>
    </message>
    <message>
        <source>正在撤销 #%1 ...</source>
        <translation>Undoing #%1 ...</translation>
    </message>
    <message>
        <source>已撤销 #%1</source>
        <translation>#%1 undone</translation>
    </message>
    <message>
        <source>撤销 #%1 未完成：%2</source>
        <translation>Undo of #%1 not done: %2</translation>
    </message>
    <message>
        <source>操作记录不可用，程序继续运行：%1</source>
        <translation>The history cannot be kept; the program goes on without it: %1</translation>
    </message>
</context>
<context>
    <name>wall::InputControlDialog</name>
    <message>
        <source>输入控制</source>
        <translation>Input Control</translation>
    </message>
    <message>
        <source>信号源</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>矩阵输入</source>
        <translation>MatrixIn</translation>
    </message>
    <message>
        <source>使用矩阵</source>
        <translation>UseMatrix</translation>
    </message>
    <message>
        <source>单屏模式</source>
        <translation>Single Screen</translation>
    </message>
    <message>
        <source>矩阵切换类型</source>
        <translation>Switch Type</translation>
    </message>
    <message>
        <source>视频+音频</source>
        <translation>Video+Audio</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>音频</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>确 定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取 消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>wall::InputNameDialog</name>
    <message>
        <source>设置矩阵输入名</source>
        <translation>Matrix Input Names</translation>
    </message>
    <message>
        <source>确  认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关  闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>wall::KeyboardDialog</name>
    <message>
        <source>单屏</source>
        <translation>S-Wall</translation>
    </message>
    <message>
        <source>拼接</source>
        <translation>F-Wall</translation>
    </message>
    <message>
        <source>信号</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>上</source>
        <translation>UP</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>MENU</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>EXIT</translation>
    </message>
    <message>
        <source>随机码</source>
        <translation>RandID</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>POS.</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>COLOR</translation>
    </message>
    <message>
        <source>旋转</source>
        <translation>TURN</translation>
    </message>
    <message>
        <source>静止</source>
        <translation>FREEZE</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>PLAY</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>PAUSE</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>显示</source>
        <translation>DIS.</translation>
    </message>
</context>
<context>
    <name>wall::MainWindow</name>
    <message>
        <source>保存失败</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <source>设置没有保存到 %1</source>
        <translation>The settings were not saved to %1</translation>
    </message>
    <message>
        <source>信息提示框</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>完成开机!</source>
        <translation>Power On Good!</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>系统</source>
        <translation>System</translation>
    </message>
    <message>
        <source>高级功能</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>产品选型</source>
        <translation>ProductSel</translation>
    </message>
    <message>
        <source>定时系统</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>幕墙开机</source>
        <translation>WallPower</translation>
    </message>
    <message>
        <source>幕墙关机</source>
        <translation>WallOff</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>串口设置</source>
        <translation>COM</translation>
    </message>
    <message>
        <source>矩阵设置</source>
        <translation>Matrix</translation>
    </message>
    <message>
        <source>幕墙设置</source>
        <translation>WallUnit</translation>
    </message>
    <message>
        <source>幕墙颜色</source>
        <translation>WallColor</translation>
    </message>
    <message>
        <source>标志设置</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tool</translation>
    </message>
    <message>
        <source>虚拟键盘</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>云台控制</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>串口显示</source>
        <translation>ComDisp</translation>
    </message>
    <message>
        <source>温度控制</source>
        <translation>TemperatureControl</translation>
    </message>
    <message>
        <source>轮询设置</source>
        <translation>Roll Polling</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>输入控制</source>
        <translation>Input Control</translation>
    </message>
    <message>
        <source>读信号源</source>
        <translation>Read Source</translation>
    </message>
    <message>
        <source>保存模式</source>
        <translation>Mode Save</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>读取本页数据</source>
        <translation>Read This Page</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>图像处理</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>视窗处理</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>画  中  画</source>
        <translation>PIP</translation>
    </message>
    <message>
        <source>  系    统  </source>
        <translation>System</translation>
    </message>
    <message>
        <source>测试画面</source>
        <translation>TestPattern</translation>
    </message>
    <message>
        <source>光机控制</source>
        <translation>DLP</translation>
    </message>
    <message>
        <source>调试助手</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>  漫    游  </source>
        <translation>Roaming</translation>
    </message>
    <message>
        <source>图像调整</source>
        <translation>Adjust</translation>
    </message>
    <message>
        <source>其他控制</source>
        <translation>Else Ctrl</translation>
    </message>
    <message>
        <source>图像翻转</source>
        <translation>Rollovers</translation>
    </message>
    <message>
        <source>框架开关</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>水平框架</source>
        <translation>Hor Scale</translation>
    </message>
    <message>
        <source>垂直框架</source>
        <translation>Ver Scale</translation>
    </message>
    <message>
        <source>尺  寸</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>边框颜色</source>
        <translation>FrameColor</translation>
    </message>
    <message>
        <source>水平位置</source>
        <translation>Hor Pos</translation>
    </message>
    <message>
        <source>垂直位置</source>
        <translation>Ver Pos</translation>
    </message>
    <message>
        <source>垂直尺寸</source>
        <translation>Ver Size</translation>
    </message>
    <message>
        <source>水平尺寸</source>
        <translation>Hor Size</translation>
    </message>
    <message>
        <source>信源模式</source>
        <translation>Source mode</translation>
    </message>
    <message>
        <source>边缘亮度</source>
        <translation>Edge Brightness</translation>
    </message>
    <message>
        <source>温度信息</source>
        <translation>TempInfo</translation>
    </message>
    <message>
        <source>版本信息</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>不规则拼接</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>半 屏</source>
        <translation>HalfScreen</translation>
    </message>
    <message>
        <source>去雾功能</source>
        <translation>RemoveMist Fun</translation>
    </message>
    <message>
        <source>TI_Mode</source>
        <translation>TI_MODE</translation>
    </message>
    <message>
        <source>低照度</source>
        <translation>LowLight</translation>
    </message>
    <message>
        <source>除 白</source>
        <translation>RemoveWhite</translation>
    </message>
    <message>
        <source>去雾度</source>
        <translation>RemoveMistLevel</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>写</source>
        <translation>W</translation>
    </message>
    <message>
        <source>读取状态: </source>
        <translation>Read State: </translation>
    </message>
    <message>
        <source>一月</source>
        <translation>January</translation>
    </message>
    <message>
        <source>二月</source>
        <translation>February</translation>
    </message>
    <message>
        <source>三月</source>
        <translation>March</translation>
    </message>
    <message>
        <source>四月</source>
        <translation>April</translation>
    </message>
    <message>
        <source>五月</source>
        <translation>May</translation>
    </message>
    <message>
        <source>六月</source>
        <translation>June</translation>
    </message>
    <message>
        <source>七月</source>
        <translation>July</translation>
    </message>
    <message>
        <source>八月</source>
        <translation>August</translation>
    </message>
    <message>
        <source>九月</source>
        <translation>September</translation>
    </message>
    <message>
        <source>十月</source>
        <translation>October</translation>
    </message>
    <message>
        <source>十一月</source>
        <translation>November</translation>
    </message>
    <message>
        <source>十二月</source>
        <translation>December</translation>
    </message>
    <message>
        <source>有 %1 条命令未发送：串口未打开</source>
        <translation>%1 command(s) not sent: the port is not open</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; %2&lt;p&gt;拼接显示墙及其矩阵切换器的控制程序：经串口控制显示墙处理器和最多四台矩阵。&lt;/p&gt;&lt;p&gt;设置文件：%3&lt;/p&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; %2&lt;p&gt;The control program of a splicing video wall and its matrix switchers: it drives the wall processor and up to four matrices over serial ports.&lt;/p&gt;&lt;p&gt;Settings file: %3&lt;/p&gt;</translation>
    </message>
    <message>
        <source>设计者</source>
        <translation>Designers</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; %2&lt;p&gt;使用方法：在显示墙网格中选择单元（拖动选择一片），再在右侧控制页或右键菜单中操作；“系统”菜单中有开关机和定时系统，“设置”菜单中有串口、矩阵和幕墙设置。&lt;/p&gt;&lt;p&gt;命令行工具 wallctl 可完成同样的操作（wallctl help）。&lt;/p&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; %2&lt;p&gt;How to start: select units in the wall grid (drag to select a block), then use the control pages below or the right-click menu; the &quot;System&quot; menu holds power on/off and the timer, the &quot;Set&quot; menu the serial ports, matrices and wall setup.&lt;/p&gt;&lt;p&gt;The command-line tool wallctl does the same (wallctl help).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>当前命令格式的地址到达不了所选的单元 %1：命令不会发到这些单元（请用 9 字节命令格式）</source>
        <translation>The command format cannot address the selected units %1: commands will not reach them (use the 9-byte command format)</translation>
    </message>
    <message>
        <source>轮巡...</source>
        <translation>Tours...</translation>
    </message>
</context>
<context>
    <name>wall::MatrixDialogs</name>
    <message>
        <source>以下单元超出矩阵表，矩阵未切换：%1</source>
        <translation>These units lie beyond the matrix tables; their matrix input was not switched: %1</translation>
    </message>
    <message>
        <source>输入控制</source>
        <translation>Input Control</translation>
    </message>
    <message>
        <source>输入切换未完成：端口未打开，信号源未改变</source>
        <translation>Input switch not done: a port is not open; the sources are unchanged</translation>
    </message>
    <message>
        <source>输入切换已取消，信号源未改变</source>
        <translation>Input switch cancelled; the sources are unchanged</translation>
    </message>
</context>
<context>
    <name>wall::MatrixSettingsDialog</name>
    <message>
        <source>矩阵设置</source>
        <translation>Matrix</translation>
    </message>
    <message>
        <source>矩阵品牌</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>矩阵型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>矩阵地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>输入数量</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>设置矩阵输入名</source>
        <translation>Input Names</translation>
    </message>
    <message>
        <source>拼接盒输入通道</source>
        <translation>Unit input channel</translation>
    </message>
    <message>
        <source>一对一接法</source>
        <translation>One to One</translation>
    </message>
    <message>
        <source>取消所有连接</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>确  认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关  闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>信息提示框</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>矩阵输出连接示意图</source>
        <translation>Matrix output connection diagram</translation>
    </message>
</context>
<context>
    <name>wall::OutputSelectorDialog</name>
    <message>
        <source>矩阵输出选择</source>
        <translation>Matrix Output</translation>
    </message>
    <message>
        <source>矩阵输出对应设置</source>
        <translation>Matrix outputs of this unit</translation>
    </message>
    <message>
        <source>选择此屏对应的矩阵输出</source>
        <translation>Matrix output of this unit</translation>
    </message>
    <message>
        <source>不接矩阵</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>矩阵输出%1</source>
        <translation>MatrixOutput%1</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确  定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取  消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>wall::PictureAdjustDialog</name>
    <message>
        <source>色差调整</source>
        <translation>Chromatism</translation>
    </message>
    <message>
        <source>ADC调整</source>
        <translation>ADC Adjust</translation>
    </message>
    <message>
        <source>重显率</source>
        <translation>OverScan</translation>
    </message>
    <message>
        <source>白平衡调整</source>
        <translation>White Balance</translation>
    </message>
    <message>
        <source>调色板</source>
        <translation>Color Palette</translation>
    </message>
    <message>
        <source>读</source>
        <translation>R</translation>
    </message>
    <message>
        <source>写</source>
        <translation>W</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>开</source>
        <translation>On</translation>
    </message>
    <message>
        <source>读取本页数据</source>
        <translation>Read This Page</translation>
    </message>
    <message>
        <source>亮平衡-红</source>
        <translation>Bright R</translation>
    </message>
    <message>
        <source>亮平衡-绿</source>
        <translation>Bright G</translation>
    </message>
    <message>
        <source>亮平衡-蓝</source>
        <translation>Bright B</translation>
    </message>
    <message>
        <source>暗平衡-红</source>
        <translation>Contrast R</translation>
    </message>
    <message>
        <source>暗平衡-绿</source>
        <translation>Contrast G</translation>
    </message>
    <message>
        <source>暗平衡-蓝</source>
        <translation>Contrast B</translation>
    </message>
    <message>
        <source>水平起始</source>
        <translation>Hor Star</translation>
    </message>
    <message>
        <source>垂直起始</source>
        <translation>Ver Star</translation>
    </message>
    <message>
        <source>水平大小</source>
        <translation>Hor Size</translation>
    </message>
    <message>
        <source>垂直大小</source>
        <translation>Ver Size</translation>
    </message>
    <message>
        <source>亮平衡-红</source>
        <comment>ADC</comment>
        <translation>Gain R</translation>
    </message>
    <message>
        <source>亮平衡-绿</source>
        <comment>ADC</comment>
        <translation>Gain G</translation>
    </message>
    <message>
        <source>亮平衡-蓝</source>
        <comment>ADC</comment>
        <translation>Gain B</translation>
    </message>
    <message>
        <source>暗平衡-红</source>
        <comment>ADC</comment>
        <translation>Offset R</translation>
    </message>
    <message>
        <source>暗平衡-绿</source>
        <comment>ADC</comment>
        <translation>Offset G</translation>
    </message>
    <message>
        <source>暗平衡-蓝</source>
        <comment>ADC</comment>
        <translation>Offset B</translation>
    </message>
</context>
<context>
    <name>wall::PipMatrixPanel</name>
    <message>
        <source>使用矩阵</source>
        <translation>UseMatrix</translation>
    </message>
</context>
<context>
    <name>wall::PlanController</name>
    <message>
        <source>方案未发送完整：端口未打开，墙上方案未改变</source>
        <translation>The plan was not sent in full: a port is not open. The wall&apos;s plan is unchanged</translation>
    </message>
    <message>
        <source>方案操作已取消，墙上方案未改变</source>
        <translation>The plan command was cancelled. The wall&apos;s plan is unchanged</translation>
    </message>
    <message>
        <source>保存模式</source>
        <translation>Mode Save</translation>
    </message>
    <message>
        <source>调用模式</source>
        <translation>Mode Recall</translation>
    </message>
    <message>
        <source>  有重命名</source>
        <translation>Repeat name</translation>
    </message>
    <message>
        <source>预案名不能为空</source>
        <translation>Name can not be empty</translation>
    </message>
    <message>
        <source>错误提示</source>
        <comment>rename</comment>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>错误提示</source>
        <comment>recall</comment>
        <translation>Error</translation>
    </message>
    <message>
        <source>没有保存此预案</source>
        <translation>Do not save this plan!</translation>
    </message>
    <message>
        <source>幕墙单元太多,矩阵表放不下此预案</source>
        <translation>The wall has too many units for the matrix tables; the plan cannot be kept</translation>
    </message>
    <message>
        <source>预案名不能含控制字符</source>
        <translation>The name must not contain control characters</translation>
    </message>
    <message>
        <source>预案名未能保存</source>
        <translation>The name could not be saved</translation>
    </message>
</context>
<context>
    <name>wall::PortDialog</name>
    <message>
        <source>串口设置</source>
        <translation>COM Set</translation>
    </message>
    <message>
        <source>大屏幕串口设置</source>
        <translation>Wall COM Set</translation>
    </message>
    <message>
        <source>矩阵使用独立串口</source>
        <translation>Matrix uses its own COM</translation>
    </message>
    <message>
        <source>AV矩阵使用独立串口</source>
        <translation>AV matrix uses its own COM</translation>
    </message>
    <message>
        <source>VGA矩阵使用独立串口</source>
        <translation>VGA matrix uses its own COM</translation>
    </message>
    <message>
        <source>DVI矩阵使用独立串口</source>
        <translation>DVI matrix uses its own COM</translation>
    </message>
    <message>
        <source>YPbPr矩阵使用独立串口</source>
        <translation>YPbPr matrix uses its own COM</translation>
    </message>
    <message>
        <source>保  存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取  消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>wall::PortSettingsDialog</name>
    <message>
        <source>演示</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>串口设置</source>
        <translation>COM</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>奇校验</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>偶校验</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>仅发送 XON/XOFF</source>
        <translation>XON/XOFF (send only)</translation>
    </message>
    <message>
        <source>串口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>校验</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>数据位</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>停止位</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>流控制</source>
        <translation>Flow control</translation>
    </message>
    <message>
        <source>确  定</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>取  消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>wall::PowerOffDialog</name>
    <message>
        <source>关机</source>
        <translation>Shutdown</translation>
    </message>
    <message>
        <source>你确定要关闭大屏幕</source>
        <translation>Power Off The Wall?</translation>
    </message>
    <message>
        <source>确  定</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>取  消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>wall::PreviewController</name>
    <message>
        <source>%1 毫秒</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 分 %2 秒</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>放弃预览中准备的 %1 项操作？</source>
        <translation>Discard the %1 operations prepared in the preview?</translation>
    </message>
    <message>
        <source>此操作不能加入预览：%1</source>
        <translation>This operation cannot be added to the preview: %1</translation>
    </message>
    <message>
        <source>预览中没有准备的操作</source>
        <translation>The preview holds no operations</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>Take</translation>
    </message>
    <message>
        <source>未执行，什么也没有发送：第 %1 项（%2）被拒绝：%3</source>
        <translation>Not taken, nothing was sent: operation %1 (%2) was refused: %3</translation>
    </message>
    <message>
        <source>执行预览</source>
        <translation>Taking the preview</translation>
    </message>
    <message>
        <source>已执行预览的 %1 项操作</source>
        <translation>Took the preview's %1 operations</translation>
    </message>
    <message>
        <source>执行已取消</source>
        <translation>Take cancelled</translation>
    </message>
    <message>
        <source>执行未完成：%1</source>
        <translation>Take not completed: %1</translation>
    </message>
    <message>
        <source>%1。已发送 %2 / %3 项操作；幕墙只应用了已发送的部分，其余操作已放弃。</source>
        <translation>%1. %2 of %3 operations were sent; the wall applied only what was sent, the rest was dropped.</translation>
    </message>
    <message>
        <source>预览已放弃</source>
        <translation>Preview discarded</translation>
    </message>
    <message>
        <source>开机</source>
        <translation>On</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>开子窗口</source>
        <translation>Window open</translation>
    </message>
    <message>
        <source>关子窗口</source>
        <translation>Window closed</translation>
    </message>
    <message>
        <source>打开预览后，切换、子窗口、调用预案和开关机先在预览中准备，不发送；“执行”一次发送。</source>
        <translation>With the preview on, switches, windows, plan recalls and power are prepared in the preview, not sent; "Take" sends them at once.</translation>
    </message>
    <message>
        <source>预览：%1 项操作，%2 个单元将改变；执行将发送 %3 帧（%4 字节），约 %5。</source>
        <translation>Preview: %1 operations, %2 units change; take: %3 frames (%4 bytes), about %5</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Discard</translation>
    </message>
</context>
<context>
    <name>wall::PtzDialog</name>
    <message>
        <source>云台控制</source>
        <translation>PTZ control</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>CLEAR</translation>
    </message>
    <message>
        <source>监视器</source>
        <translation>MON</translation>
    </message>
    <message>
        <source>摄像机</source>
        <translation>CAM</translation>
    </message>
    <message>
        <source>站点</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>云台选择</source>
        <translation>PTZ select</translation>
    </message>
    <message>
        <source>遥杆</source>
        <translation>Joystick</translation>
    </message>
    <message>
        <source>镜头调节</source>
        <translation>Lens</translation>
    </message>
    <message>
        <source>焦距</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>光圈缩</source>
        <translation>Iris-</translation>
    </message>
    <message>
        <source>光圈放</source>
        <translation>Iris+</translation>
    </message>
    <message>
        <source>近焦</source>
        <translation>Near</translation>
    </message>
    <message>
        <source>远焦</source>
        <translation>Far</translation>
    </message>
    <message>
        <source>近景</source>
        <translation>Tele</translation>
    </message>
    <message>
        <source>远景</source>
        <translation>Wide</translation>
    </message>
    <message>
        <source>请输入监视器号!</source>
        <translation>Input MON number pleass!</translation>
    </message>
    <message>
        <source>请输入摄像机号!</source>
        <translation>Input CAM number pleass!</translation>
    </message>
    <message>
        <source>请输入ID号!</source>
        <translation>Input ID number pleass!</translation>
    </message>
    <message>
        <source>请输入速度!</source>
        <translation>Input Speed number pleass!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
</context>
<context>
    <name>wall::RemoteDialog</name>
    <message>
        <source>远程控制</source>
        <translation>Remote control</translation>
    </message>
    <message>
        <source>本程序运行时提供远程控制 (网页, HTTP 接口, TCP 命令行)</source>
        <translation>Serve remote control while this program runs (web page, HTTP API, TCP line protocol)</translation>
    </message>
    <message>
        <source>HTTP 地址:端口</source>
        <translation>HTTP address:port</translation>
    </message>
    <message>
        <source>TCP 地址:端口</source>
        <translation>TCP address:port</translation>
    </message>
    <message>
        <source>除 127.0.0.1 外的地址需要访问令牌: wallctl remote token new</source>
        <translation>Addresses other than 127.0.0.1 need an access token: wallctl remote token new</translation>
    </message>
    <message>
        <source>地址无效: %1 (例如 127.0.0.1:8470)</source>
        <translation>Not an address: %1 (for example 127.0.0.1:8470)</translation>
    </message>
    <message>
        <source>正在提供远程控制: %1://%2  tcp %3</source>
        <translation>Serving remote control: %1://%2  tcp %3</translation>
    </message>
    <message>
        <source>警告: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>PEM 文件; 空: 不用 TLS</source>
        <translation>PEM file; empty: no TLS</translation>
    </message>
    <message>
        <source>TLS 证书文件</source>
        <translation>TLS certificate file</translation>
    </message>
    <message>
        <source>TLS 私钥文件</source>
        <translation>TLS private key file</translation>
    </message>
    <message>
        <source>TLS 需要证书文件和私钥文件</source>
        <translation>TLS needs both the certificate file and the private key file</translation>
    </message>
    <message>
        <source>设置未能保存</source>
        <translation>The settings could not be saved</translation>
    </message>
    <message>
        <source>无法提供远程控制: %1</source>
        <translation>Cannot serve remote control: %1</translation>
    </message>
    <message>
        <source>远程控制...</source>
        <translation>Remote control...</translation>
    </message>
</context>
<context>
    <name>wall::RenameDialog</name>
    <message>
        <source>预案模式重命名</source>
        <translation>Mode rename</translation>
    </message>
    <message>
        <source>模式名称</source>
        <translation>mode name</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>wall::RoamingEditor</name>
    <message>
        <source>漫游窗口未保存：该窗口已不在</source>
        <translation>The roaming window was not stored: that window is no longer open</translation>
    </message>
    <message>
        <source>漫游控制窗口</source>
        <translation>Roaming control window</translation>
    </message>
    <message>
        <source>漫游窗口选择</source>
        <translation>Roaming window</translation>
    </message>
    <message>
        <source>地址:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>开窗序号</source>
        <translation>Window No.</translation>
    </message>
    <message>
        <source>微调控制</source>
        <translation>Fine-tuning control</translation>
    </message>
    <message>
        <source>水平位置</source>
        <translation>Hor Pos</translation>
    </message>
    <message>
        <source>垂直位置</source>
        <translation>Ver Pos</translation>
    </message>
    <message>
        <source>水平尺寸</source>
        <translation>Hor Size</translation>
    </message>
    <message>
        <source>垂直尺寸</source>
        <translation>Ver Size</translation>
    </message>
    <message>
        <source>读</source>
        <translation>R</translation>
    </message>
    <message>
        <source>写</source>
        <translation>W</translation>
    </message>
    <message>
        <source>输入控制</source>
        <translation>Input Control</translation>
    </message>
    <message>
        <source>漫游窗口复位</source>
        <translation>Roaming window adjust</translation>
    </message>
    <message>
        <source>读取本页数据</source>
        <translation>Read Page</translation>
    </message>
</context>
<context>
    <name>wall::RollDialog</name>
    <message>
        <source>矩阵轮询设置</source>
        <translation>Matrix Roll Polling</translation>
    </message>
    <message>
        <source>轮询总组数</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>组间间隔(秒)</source>
        <translation>Interval (s)</translation>
    </message>
    <message>
        <source>自定义设置</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>矩阵品牌</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>切换类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>矩阵地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>勾选            启用轮询</source>
        <translation>Start roll polling</translation>
    </message>
    <message>
        <source>信息提示框</source>
        <translation>Tips</translation>
    </message>
</context>
<context>
    <name>wall::ScheduleController</name>
    <message>
        <source>轮巡 %1: 第 %2 步, 预案 %3; 下一步: 预案 %4</source>
        <translation>Tour %1: step %2, plan %3; next: plan %4</translation>
    </message>
    <message>
        <source>轮巡 %1: 第 %2 步 (预案 %3) 跳过: %4</source>
        <translation>Tour %1: step %2 (plan %3) skipped: %4</translation>
    </message>
    <message>
        <source>轮巡 %1 已停止</source>
        <translation>Tour %1 stopped</translation>
    </message>
    <message>
        <source>轮巡 %1 已停止: 操作员的调用或切换接管了幕墙</source>
        <translation>Tour %1 stopped: the operator&apos;s recall or switch took the wall</translation>
    </message>
    <message>
        <source>轮巡 %1 已暂停</source>
        <translation>Tour %1 paused</translation>
    </message>
    <message>
        <source>预案 %1 没有保存: 调用通知已忽略</source>
        <translation>Plan %1 is not saved: recall notice ignored</translation>
    </message>
    <message>
        <source>没有预案 %1: 调用通知已忽略</source>
        <translation>No plan %1: recall notice ignored</translation>
    </message>
    <message>
        <source>预案 %1 的调用没有完整发出</source>
        <translation>Plan %1&apos;s recall did not go out in full</translation>
    </message>
    <message>
        <source>定时 %1: 报警 %2 未清除, 本次不执行</source>
        <translation>Timer %1: alarm %2 is up; this run is held</translation>
    </message>
    <message>
        <source>定时 %1: 上一次的执行还没有结束, 本次跳过</source>
        <translation>Timer %1: its last run has not finished; this one is skipped</translation>
    </message>
    <message>
        <source>轮巡定时 %1: 轮巡没有启动</source>
        <translation>Tour timer %1: the tour did not start</translation>
    </message>
</context>
<context>
    <name>wall::StartupLoginDialog</name>
    <message>
        <source>用户登录</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation>User Name:</translation>
    </message>
    <message>
        <source>密    码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>确  认</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>取 消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>请等待 %1 秒后再试</source>
        <translation>Please wait %1 s before trying again</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>登录失败！用户名或密码错误!</source>
        <translation>Login Failure！User name or password error!</translation>
    </message>
</context>
<context>
    <name>wall::SystemSettingsDialog</name>
    <message>
        <source>系统设置</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>数据读取延时时间</source>
        <translation>Read delay time</translation>
    </message>
    <message>
        <source>智能开机间隔时间</source>
        <translation>Intelligent Power interval</translation>
    </message>
    <message>
        <source>矩阵控屏延时时间</source>
        <translation>Matrix to wall delay</translation>
    </message>
    <message>
        <source>* 10 (ms)</source>
        <translation>* 10 (ms)</translation>
    </message>
    <message>
        <source>控制指令格式</source>
        <translation>Command format</translation>
    </message>
    <message>
        <source>控制顺序</source>
        <translation>Switch order</translation>
    </message>
    <message>
        <source>7个字节</source>
        <translation>7 bytes</translation>
    </message>
    <message>
        <source>8个字节</source>
        <translation>8 bytes</translation>
    </message>
    <message>
        <source>9个字节</source>
        <translation>9 bytes</translation>
    </message>
    <message>
        <source>10个字节</source>
        <translation>10 bytes</translation>
    </message>
    <message>
        <source>先切矩阵再切大屏</source>
        <translation>Matrix first, then wall</translation>
    </message>
    <message>
        <source>先切大屏再切矩阵</source>
        <translation>Wall first, then matrix</translation>
    </message>
    <message>
        <source>电脑开机时启动软件</source>
        <translation>Start with the computer</translation>
    </message>
    <message>
        <source>软件登录使用密码</source>
        <translation>Ask for the password at start</translation>
    </message>
    <message>
        <source>使用数据回读功能</source>
        <translation>Use data read-back</translation>
    </message>
    <message>
        <source>使用漫游功能</source>
        <translation>Use roaming</translation>
    </message>
    <message>
        <source>切信号自动调整</source>
        <translation>Auto adjust after a switch</translation>
    </message>
    <message>
        <source>启动软件发送开机命令</source>
        <translation>Power on the wall at start</translation>
    </message>
    <message>
        <source>确 定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取 消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>wall::TemperatureDialog</name>
    <message>
        <source>温度控制</source>
        <translation>TemperatureControl</translation>
    </message>
    <message>
        <source>开风扇温度</source>
        <translation> Fan Open</translation>
    </message>
    <message>
        <source>关风扇温度</source>
        <translation> Fan Close</translation>
    </message>
    <message>
        <source>读</source>
        <translation>R</translation>
    </message>
    <message>
        <source>写</source>
        <translation>W</translation>
    </message>
    <message>
        <source>读取本页数据</source>
        <translation>Read This Page</translation>
    </message>
    <message>
        <source>正在读取，请等本次读取结束</source>
        <translation>A read is running; wait until it ends</translation>
    </message>
</context>
<context>
    <name>wall::TimerDialog</name>
    <message>
        <source>定时系统</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>%1月</source>
        <translation>%1 Month</translation>
    </message>
    <message>
        <source>%1日</source>
        <translation>%1 Day</translation>
    </message>
    <message>
        <source>星期日</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>星期一</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>星期二</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>星期三</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>星期四</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>星期五</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>星期六</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>%1点</source>
        <translation>%1 Hour</translation>
    </message>
    <message>
        <source>%1分</source>
        <translation>%1 Minute</translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation>%1 Second</translation>
    </message>
    <message>
        <source>增加开机</source>
        <translation>Inc PowerOn</translation>
    </message>
    <message>
        <source>增加关机</source>
        <translation>Inc PowerOff</translation>
    </message>
    <message>
        <source>增加调预案</source>
        <translation>Inc plan</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>错误提示</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>没有保存此预案</source>
        <translation>Do not save this plan!</translation>
    </message>
    <message>
        <source>定时表已满（50 条），请先删除不用的条目</source>
        <translation>The timer table is full (50 entries); delete an entry first</translation>
    </message>
    <message>
        <source>没有这个日期或时间，未增加</source>
        <translation>No such date or time; nothing added</translation>
    </message>
</context>
<context>
    <name>wall::TitleDialog</name>
    <message>
        <source>标志设置</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>选   择</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>确  定</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>取  消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>图片 (*.bmp *.png *.jpg *.jpeg)</source>
        <translation>Pictures (*.bmp *.png *.jpg *.jpeg)</translation>
    </message>
</context>
<context>
    <name>wall::ToolDialog</name>
    <message>
        <source>正在读取，请等本次读取结束</source>
        <translation>A read is running; wait until it ends</translation>
    </message>
</context>
<context>
    <name>wall::TourDialog</name>
    <message>
        <source>轮巡</source>
        <translation>Tour</translation>
    </message>
    <message>
        <source>预案</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>停留 (秒)</source>
        <translation>Dwell (s)</translation>
    </message>
    <message>
        <source>增加步骤</source>
        <translation>Add step</translation>
    </message>
    <message>
        <source>删除步骤</source>
        <translation>Remove step</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>删除轮巡</source>
        <translation>Delete tour</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>名称 (空: 默认名称)</source>
        <translation>Name (empty: the default name)</translation>
    </message>
    <message>
        <source>增加定时</source>
        <translation>Add timer</translation>
    </message>
    <message>
        <source>删除定时</source>
        <translation>Delete timer</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>定时启动或停止</source>
        <translation>Start or stop on a timer</translation>
    </message>
    <message>
        <source>定时启动本轮巡</source>
        <translation>Start this tour</translation>
    </message>
    <message>
        <source>定时停止轮巡</source>
        <translation>Stop the tour</translation>
    </message>
    <message>
        <source>%1 %2 (%3 步)</source>
        <translation>%1 %2 (%3 steps)</translation>
    </message>
    <message>
        <source>%1 (空)</source>
        <translation>%1 (free)</translation>
    </message>
    <message>
        <source>一个轮巡最多 %1 步</source>
        <translation>A tour has at most %1 steps</translation>
    </message>
    <message>
        <source>请先选择一个定时</source>
        <translation>Choose a timer entry first</translation>
    </message>
    <message>
        <source>没有轮巡在运行</source>
        <translation>No tour runs</translation>
    </message>
    <message>
        <source>轮巡 %1 已暂停: 第 %2 步, 预案 %3; 下一步: 预案 %4</source>
        <translation>Tour %1 paused: step %2, plan %3; next: plan %4</translation>
    </message>
    <message>
        <source>轮巡 %1 运行中: 第 %2 步, 预案 %3; 下一步: 预案 %4</source>
        <translation>Tour %1 running: step %2, plan %3; next: plan %4</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>wall::TrafficWindow</name>
    <message>
        <source>串口信息显示窗口</source>
        <translation>Com Display Window</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>十六进制</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>字符</source>
        <translation>Char</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>时间标记</source>
        <translation>Time stamps</translation>
    </message>
    <message>
        <source>另存为...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>文本文件 (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
</context>
<context>
    <name>wall::VirtualWallWindow</name>
    <message>
        <source>虚拟显示墙 (演示模式)</source>
        <translation>Virtual wall (demo)</translation>
    </message>
    <message>
        <source>方案调用通知:</source>
        <translation>Plan-recall notice:</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>像显示墙处理器一样发出方案调用通知 (FA F5 Recall)</source>
        <translation>Send the plan-recall notice as the wall processor does (FA F5 Recall)</translation>
    </message>
    <message>
        <source>虚拟显示墙</source>
        <translation>Virtual wall</translation>
    </message>
    <message>
        <source>%1 × %2 单元 · %3 开机 · %4 个子窗口</source>
        <translation>%1 × %2 units · %3 on · %4 PIP windows</translation>
    </message>
    <message>
        <source>● 开</source>
        <translation>● ON</translation>
    </message>
    <message>
        <source>○ 关</source>
        <translation>○ OFF</translation>
    </message>
    <message>
        <source>无信号</source>
        <translation>No signal</translation>
    </message>
    <message>
        <source>测试画面 %1</source>
        <translation>Test pattern %1</translation>
    </message>
    <message>
        <source>%1 矩阵 输入 %2 → 输出 %3</source>
        <translation>%1 matrix in %2 → out %3</translation>
    </message>
    <message>
        <source>%1 矩阵 输出 %2</source>
        <translation>%1 matrix out %2</translation>
    </message>
    <message>
        <source>子窗口 %1</source>
        <translation>PIP %1</translation>
    </message>
    <message>
        <source>等待命令……</source>
        <translation>Waiting for commands…</translation>
    </message>
    <message>
        <source>%1 矩阵 未接</source>
        <translation>%1 matrix: not wired</translation>
    </message>
    <message>
        <source>未接</source>
        <translation>not wired</translation>
    </message>
    <message>
        <source>输出 %1</source>
        <translation>out %1</translation>
    </message>
    <message>
        <source>地址 %1:%2</source>
        <translation>Addr %1:%2</translation>
    </message>
</context>
<context>
    <name>wall::WallSizeDialog</name>
    <message>
        <source>幕墙设置</source>
        <translation>Wall Unit</translation>
    </message>
    <message>
        <source>垂直单元总数</source>
        <translation>Ver unit</translation>
    </message>
    <message>
        <source>水平单元总数</source>
        <translation>Hor unit</translation>
    </message>
    <message>
        <source>确   定</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>%1 个单元的输入信号源</source>
        <translation>the input sources of %1 units</translation>
    </message>
    <message>
        <source>%1 条矩阵输出接线</source>
        <translation>%1 matrix output wirings</translation>
    </message>
    <message>
        <source>%1 个已保存的模式</source>
        <translation>%1 saved modes</translation>
    </message>
    <message>
        <source>列数由 %1 改为 %2。各单元的数据按单元序号（行 × 列数 + 列）保存，以下数据将移到其他单元：
%3

是否继续？</source>
        <translation>The columns change from %1 to %2. Each unit&apos;s data is kept by its unit number (row × columns + column), so the following move to other units:
%3

Continue?</translation>
    </message>
</context>
<context>
    <name>wall::WindowsController</name>
    <message>
        <source>所选区域超出第15行或第15列，子窗口地址会重叠，请选择15×15以内的区域</source>
        <translation>The block reaches past row or column 15, where unit addresses wrap: choose a block within 15 x 15</translation>
    </message>
    <message>
        <source>所选区域没有打开的子窗口</source>
        <translation>No open window has the selected block</translation>
    </message>
    <message>
        <source>所选区域不在幕墙上</source>
        <translation>The selection is not on the wall</translation>
    </message>
    <message>
        <source>信息提示框</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>读</source>
        <translation>R</translation>
    </message>
    <message>
        <source>尺寸模式</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>位置模式</source>
        <translation>Pos</translation>
    </message>
    <message>
        <source>子信号源</source>
        <translation>SubSrc</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>LU</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>RU</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>LD</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>RD</translation>
    </message>
    <message>
        <source>中间</source>
        <translation>MD</translation>
    </message>
    <message>
        <source>使用漫游</source>
        <translation>UseRoam</translation>
    </message>
    <message>
        <source>开子窗口</source>
        <translation>OpenWin</translation>
    </message>
    <message>
        <source>关子窗口</source>
        <translation>CloseWin</translation>
    </message>
    <message>
        <source>拖拉控制</source>
        <translation>Drag control</translation>
    </message>
</context>
<context>
    <name>wallcontrol</name>
    <message>
        <source>另一个程序</source>
        <translation>another program</translation>
    </message>
    <message>
        <source>显示墙的串口正由 %1 使用，请先关闭它。
(锁文件 %2)</source>
        <translation>The wall&apos;s ports are in use by %1; close it first.
(lock file %2)</translation>
    </message>
</context>
</TS>
