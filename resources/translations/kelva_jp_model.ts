<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AnalysisModel</name>
    <message>
        <source>Element data is invalid.</source>
        <translation>要素データが不正です。</translation>
    </message>
</context>
</TS>
