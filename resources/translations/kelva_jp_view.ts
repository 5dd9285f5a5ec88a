<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>GLWidget</name>
    <message>
        <source>The specified cutting plane is invalid.</source>
        <translation>指定された切断面が不正です。</translation>
    </message>
    <message>
        <source>Cannot write the section point file.</source>
        <translation>断面点ファイルに書き込めません。</translation>
    </message>
</context>
<context>
    <name>SectionPointFile</name>
    <message>
        <source>Cannot open the section point file.</source>
        <translation>断面点ファイルを開けません。</translation>
    </message>
    <message>
        <source>The section point file holds more than %1 points.</source>
        <translation>断面点ファイルの点の数が%1を超えています。</translation>
    </message>
</context>
<context>
    <name>MouseModeMessageForm</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
</TS>
