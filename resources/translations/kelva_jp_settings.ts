<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ModelInfoFile</name>
    <message>
        <source>Internal error : Ini file is wrong (Row = %1)</source>
        <translation>内部エラー : Iniファイルが不正です (行 = %1)</translation>
    </message>
    <message>
        <source>Illegal format</source>
        <translation>不正な書式です</translation>
    </message>
    <message>
        <source>Layer id should be positive number.</source>
        <translation>レイヤIDは正の数でなければなりません。</translation>
    </message>
    <message>
        <source>Layer id shoud be unique.</source>
        <translation>レイヤIDが重複しています。</translation>
    </message>
    <message>
        <source>Layer id is too large.</source>
        <translation>レイヤIDが大きすぎます。</translation>
    </message>
    <message>
        <source>Layer group id should be positive number.</source>
        <translation>レイヤグループIDは正の数でなければなりません。</translation>
    </message>
    <message>
        <source>Layer group id should be unique.</source>
        <translation>レイヤグループIDが重複しています。</translation>
    </message>
    <message>
        <source>Layer group id is too large.</source>
        <translation>レイヤグループIDが大きすぎます。</translation>
    </message>
    <message>
        <source>Layer group can not be its own parent.</source>
        <translation>レイヤグループを自分自身の親にすることはできません。</translation>
    </message>
</context>
</TS>
