<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AnalysisModel</name>
    <message>
        <source>The specified cutting plane is invalid.</source>
        <translation>指定された切断面が不正です。</translation>
    </message>
</context>
</TS>
