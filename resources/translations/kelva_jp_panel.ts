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
    <message>
        <source>Show all</source>
        <translation>すべて表示</translation>
    </message>
    <message>
        <source>Hide all</source>
        <translation>すべて非表示</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Add New Visualization Layer</source>
        <translation>可視化レイヤーの追加</translation>
    </message>
    <message>
        <source>Add Contour Line</source>
        <translation>等高線の追加</translation>
    </message>
    <message>
        <source>Delete Contour Line</source>
        <translation>等高線の削除</translation>
    </message>
    <message>
        <source>Delete Visualization Layer</source>
        <translation>可視化レイヤーの削除</translation>
    </message>
    <message>
        <source>New Layer Group</source>
        <translation>新しいレイヤーグループ</translation>
    </message>
    <message>
        <source>Please specify the folder you want to delete.</source>
        <translation>削除するフォルダーを指定してください。</translation>
    </message>
    <message>
        <source>Is it OK if the folder &quot;%0&quot; is deleted?</source>
        <translation>フォルダー&quot;%0&quot;を削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Cannot be saved the layer settings in the kelv file.</source>
        <translation>kelvファイル内のレイヤー設定は保存できません。</translation>
    </message>
    <message>
        <source>Is it OK if the current layer setting is saved?</source>
        <translation>現在のレイヤー設定を保存してもよろしいですか？</translation>
    </message>
    <message>
        <source>Layer settings has been saved.</source>
        <translation>レイヤー設定を保存しました。</translation>
    </message>
    <message>
        <source>Folders and layer switches of voxel data are not saved.</source>
        <translation>ボクセルデータのフォルダーとレイヤーの表示設定は保存されません。</translation>
    </message>
    <message>
        <source>Failed to save the layer settings.</source>
        <translation>レイヤー設定の保存に失敗しました。</translation>
    </message>
    <message>
        <source>Export point cloud data</source>
        <translation>点群データのエクスポート</translation>
    </message>
    <message>
        <source>Point cloud data (*.txt);;All files (*.*)</source>
        <translation>点群データ (*.txt);;すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>Is it OK to remove the visualization layer &quot;%0&quot;?</source>
        <translation>可視化レイヤー&quot;%0&quot;を削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Is it OK to remove the contoue line layer &quot;%0&quot;?</source>
        <translation>等高線レイヤー&quot;%0&quot;を削除してもよろしいですか？</translation>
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
