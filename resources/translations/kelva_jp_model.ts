<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AnalysisModel</name>
    <message>
        <source>Element data is invalid.</source>
        <translation>要素データが不正です。</translation>
    </message>
    <message>
        <source>Exporting data...</source>
        <translation>データを出力しています...</translation>
    </message>
    <message>
        <source>Data export has been completed.</source>
        <translation>データの出力が完了しました。</translation>
    </message>
    <message>
        <source>Data export failed.</source>
        <translation>データの出力に失敗しました。</translation>
    </message>
</context>
</TS>
