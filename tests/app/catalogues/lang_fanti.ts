<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>无连接</source>
        <translation>無連接</translation>
    </message>
    <message>
        <source>拼接控制系统</source>
        <translation>拼接控制系統</translation>
    </message>
</context>
</TS>
