<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>MainWindow</name>
    <message>
        <source>Failed in reading the data file.</source>
        <translation>データファイルの読み込みに失敗しました。</translation>
    </message>
</context>
</TS>
