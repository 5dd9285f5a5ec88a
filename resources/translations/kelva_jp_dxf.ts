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
    <message>
        <source>Binary DXF files cannot be read. Please save the drawing as ASCII DXF.</source>
        <translation>バイナリ形式のDXFファイルは読み込めません。ASCII形式のDXFで保存してください。</translation>
    </message>
    <message>
        <source>The DXF file holds no entities that can be shown.</source>
        <translation>DXFファイルに表示できる図形がありません。</translation>
    </message>
    <message>
        <source>The DXF file %1 ends early: it stops at line %2, without its end-of-file marker.</source>
        <translation>DXFファイル %1 が途中で終わっています。ファイル終端のマーカーがないまま%2行目で終わっています。</translation>
    </message>
</context>
</TS>
