<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AnalysisModel</name>
    <message>
        <source>Illegal coordinate conversion settings.</source>
        <translation>座標変換の設定が不正です。</translation>
    </message>
</context>
<context>
    <name>CoordinateSystem</name>
    <message>
        <source>Coordinates that are not finite numbers cannot be converted.</source>
        <translation>有限の数値でない座標は変換できません。</translation>
    </message>
</context>
<context>
    <name>GaussKrueger</name>
    <message>
        <source>The northing %1 cannot be converted to a latitude.</source>
        <translation>北方向の座標 %1 は緯度に変換できません。</translation>
    </message>
</context>
</TS>
