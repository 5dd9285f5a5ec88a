<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>VisibilityWidget</name>
    <message>
        <source>Layer Tools</source>
        <translation>レイヤーツール</translation>
    </message>
    <message>
        <source>Make a visualization layer</source>
        <translation>可視化レイヤーの作成</translation>
    </message>
    <message>
        <source>Add a folder</source>
        <translation>フォルダーの追加</translation>
    </message>
    <message>
        <source>Delete the folder</source>
        <translation>フォルダーの削除</translation>
    </message>
    <message>
        <source>Close the data</source>
        <translation>データを閉じる</translation>
    </message>
    <message>
        <source>Save the layer setting</source>
        <translation>レイヤー設定の保存</translation>
    </message>
    <message>
        <source>Auto scale</source>
        <translation>オートスケール</translation>
    </message>
    <message>
        <source>Show marker</source>
        <translation>マーカーの表示</translation>
    </message>
    <message>
        <source>Display order</source>
        <translation>表示順</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>レイヤー</translation>
    </message>
    <message>
        <source>Model(Display order : display from bottom to top)</source>
        <translation>モデル（表示順：下から上へ表示）</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Please specify the data you want to close.</source>
        <translation>閉じるデータを指定してください。</translation>
    </message>
    <message>
        <source>Is it OK if the data &quot;%0&quot; is closed?</source>
        <translation>データ&quot;%0&quot;を閉じてもよろしいですか？</translation>
    </message>
</context>
</TS>
