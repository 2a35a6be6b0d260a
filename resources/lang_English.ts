<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CommandChannel</name>
    <message>
        <source>操作失败！错误原因：网络超时。</source>
        <translation>Operation Failed! Error: Network timeout.</translation>
    </message>
    <message>
        <source>操作失败！错误原因：</source>
        <translation>Operation Failed! ERROR:</translation>
    </message>
    <message>
        <source>错误原因: </source>
        <translation>Error: </translation>
    </message>
</context>
<context>
    <name>DeviceRules</name>
    <message>
        <source>您不是管理员，不能使用该功能！</source>
        <translation>You are not an administrator, can not use this feature!</translation>
    </message>
</context>
<context>
    <name>DialogConnect</name>
    <message>
        <source>连接主机</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>主机IP地址：</source>
        <translation>IP Address:</translation>
    </message>
    <message>
        <source>端口号：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation>User Name:</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>主机名称：</source>
        <translation>Device Name:</translation>
    </message>
    <message>
        <source>设备类型：</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>自动登录</source>
        <translation>Auto Login</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>拼接处理器</source>
        <translation>Videowall Controller</translation>
    </message>
    <message>
        <source>解码矩阵</source>
        <translation>Decoder Matrix</translation>
    </message>
    <message>
        <source>媒体展示系统</source>
        <translation>Vistrel Server</translation>
    </message>
    <message>
        <source>嵌入式媒体展示系统</source>
        <translation>Android Server</translation>
    </message>
    <message>
        <source>无缝矩阵</source>
        <translation>Seamless matrix</translation>
    </message>
</context>
<context>
    <name>DialogInput</name>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>DialogSelectLocalIp</name>
    <message>
        <source>选择本地IP地址</source>
        <translation>Select local IP</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>查找到本机有多个网卡，
请选择您要使用的Ip地址：</source>
        <translation>Several IP addresses are detected on this computer. Please select one you want to use:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>FramelessDialog</name>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>HostController</name>
    <message>
        <source>连接新主机</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>Disconnect</translation>
    </message>
</context>
<context>
    <name>LanguageController</name>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>加载语言包失败！</source>
        <translation>FAILED TO LOAD LANGUAGE PACK!</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>拼接控制系统</source>
        <translation>ViduZidovi Controller</translation>
    </message>
    <message>
        <source>连接   </source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>系统   </source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>切换语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>屏幕开关</source>
        <translation>Screen ON/Off</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>刷新窗口</source>
        <translation>Update Screen</translation>
    </message>
    <message>
        <source>开启/关闭屏幕回显</source>
        <translation>Turn preview on/off</translation>
    </message>
    <message>
        <source>屏幕回显</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>图层置底</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>将选中的窗口置于最底层</source>
        <translation>Send the selected window to bottom</translation>
    </message>
    <message>
        <source>快速开窗</source>
        <translation>Layers</translation>
    </message>
    <message>
        <source>对单个屏幕或者整个屏幕进行快速布局</source>
        <translation>Quick layout on single screen or the entire videowall</translation>
    </message>
    <message>
        <source>清空屏幕</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>清除屏幕上的所有窗口</source>
        <translation>Clear all windows on wall</translation>
    </message>
    <message>
        <source>窗口属性</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>修改窗口位置等参数</source>
        <translation>Modify window parameters such as position and size</translation>
    </message>
    <message>
        <source>拼接屏一</source>
        <translation>Wall #1</translation>
    </message>
    <message>
        <source>拼接屏二</source>
        <translation>Wall #2</translation>
    </message>
    <message>
        <source>拼接屏三</source>
        <translation>Wall #3</translation>
    </message>
    <message>
        <source>拼接屏四</source>
        <translation>Wall #4</translation>
    </message>
    <message>
        <source>独立屏幕</source>
        <translation>Matrix</translation>
    </message>
    <message>
        <source>场景</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>视频信号</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>音频信号</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>横幅 底图</source>
        <translation>Others</translation>
    </message>
    <message>
        <source>保存场景</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存当前场景</source>
        <translation>Save current preset</translation>
    </message>
    <message>
        <source>删除场景</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除选中的场景</source>
        <translation>Delete the selected preset</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation>Cancel All</translation>
    </message>
    <message>
        <source>信号裁剪</source>
        <translation>Video Crop</translation>
    </message>
    <message>
        <source>修改信号名称</source>
        <translation>Modify Name</translation>
    </message>
    <message>
        <source>修改选中的视频信号名称</source>
        <translation>Modify the selected video signal name</translation>
    </message>
    <message>
        <source>无连接</source>
        <translation>No Connection</translation>
    </message>
    <message>
        <source>1280x720</source>
        <translation>1280x720</translation>
    </message>
    <message>
        <source>视频输入卡</source>
        <translation>Video Source</translation>
    </message>
    <message>
        <source>窗口位置</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>X坐标：</source>
        <translation>X: </translation>
    </message>
    <message>
        <source>Y坐标：</source>
        <translation>Y: </translation>
    </message>
    <message>
        <source>宽度：</source>
        <translation>Width: </translation>
    </message>
    <message>
        <source>高度：</source>
        <translation>Height: </translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>创建目录失败！</source>
        <translation>Failed to creat directory!</translation>
    </message>
</context>
<context>
    <name>QDragTree</name>
    <message>
        <source>点击编辑名称</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>点击关闭声音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>点击打开声音</source>
        <translation>Unmute</translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>当前版本不支持该设备型号！</source>
        <translation>The current version does not support this device type!</translation>
    </message>
</context>
<context>
    <name>SessionCoordinator</name>
    <message>
        <source>视频信号</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>音频信号</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>网络异常，已跟设备断开连接！</source>
        <translation>Network abnormality, disconnected from device!</translation>
    </message>
</context>
<context>
    <name>SettingsMenu</name>
    <message>
        <source>屏幕设置</source>
        <translation>Videowall</translation>
    </message>
    <message>
        <source>编码器设置</source>
        <translation>Encoder Settings</translation>
    </message>
    <message>
        <source>摄像头管理</source>
        <translation>IP Camera</translation>
    </message>
    <message>
        <source>网络设置</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation>User</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>系统信息</source>
        <translation>About</translation>
    </message>
    <message>
        <source>屏幕开关设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>屏幕开机</source>
        <translation>Power On</translation>
    </message>
    <message>
        <source>屏幕关机</source>
        <translation>Power Off</translation>
    </message>
    <message>
        <source>清空全屏</source>
        <translation>CLear All</translation>
    </message>
    <message>
        <source>清空选中屏幕</source>
        <translation>Clear Selected Display</translation>
    </message>
</context>
<context>
    <name>SidePanel</name>
    <message>
        <source>加载场景：双击下面的场景图标。</source>
        <translation>Load preset: double click the below preset icon. </translation>
    </message>
    <message>
        <source>信号开窗：先选中要开窗的屏幕，再双击下面的图标；或者拖动图标到上面的屏幕区域。</source>
        <translation>ADD SIGNAL WINDOW: select the screen you want to open a window on, then double-click the icon above, or drag the icon to the upper screen area.</translation>
    </message>
    <message>
        <source>切换声音：双击下面的声音图标。</source>
        <translation>Switch audio: double-click the below audio icon.</translation>
    </message>
    <message>
        <source>添加资源</source>
        <translation>Add resource</translation>
    </message>
    <message>
        <source>保存场景</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>删除资源</source>
        <translation>Delete resource</translation>
    </message>
    <message>
        <source>删除场景</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>场景</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>视频信号</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>音频信号</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>横幅 底图</source>
        <translation>Others</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation>Cancel All</translation>
    </message>
    <message>
        <source>修改信号名称</source>
        <translation>Modify Name</translation>
    </message>
    <message>
        <source>修改选中的视频信号名称</source>
        <translation>Modify the selected video signal name</translation>
    </message>
    <message>
        <source>信号裁剪</source>
        <translation>Video Crop</translation>
    </message>
    <message>
        <source>保存当前场景</source>
        <translation>Save current preset</translation>
    </message>
    <message>
        <source>删除选中的场景</source>
        <translation>Delete the selected preset</translation>
    </message>
</context>
<context>
    <name>SourceController</name>
    <message>
        <source>AudioIn</source>
        <translation>None</translation>
    </message>
    <message>
        <source>当前名称是：</source>
        <translation>The current name is: </translation>
    </message>
    <message>
        <source>。请输入要修改的名称：</source>
        <translation>. Please enter the new name: </translation>
    </message>
    <message>
        <source>请选择你要修改的信号源。</source>
        <translation>Please select the signal source you want to modify.</translation>
    </message>
</context>
<context>
    <name>WallController</name>
    <message>
        <source>请输入屏幕名称：</source>
        <translation>Please enter screen name:</translation>
    </message>
    <message>
        <source>CustomWidths 或者 CustomHeights 字段异常。</source>
        <translation>&lt;Custom Width &gt; or &lt;Custom Heights &gt; is wrong</translation>
    </message>
</context>
<context>
    <name>frmMessageBox</name>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>询问</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Failed</translation>
    </message>
</context>
</TS>
