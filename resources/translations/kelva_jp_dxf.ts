<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>DxfInterface</name>
    <message>
        <source>Reading the DXF file...</source>
        <translation>DXFファイルを読み込んでいます...</translation>
    </message>
    <message>
        <source>Reading of the DXF file has been completed.</source>
        <translation>DXFファイルの読み込みが完了しました。</translation>
    </message>
    <message>
        <source>Failed in reading the DXF file.</source>
        <translation>DXFファイルの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>Cannot open the DXF file.</source>
        <translation>DXFファイルを開けません。</translation>
    </message>
    <message>
        <source>Failed in writing the DXF file.</source>
        <translation>DXFファイルの書き込みに失敗しました。</translation>
    </message>
</context>
</TS>
