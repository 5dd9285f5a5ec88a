<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>LayerConfigDialog</name>
    <message>
        <source>Layer Setting</source>
        <translation>レイヤー設定</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation>不透明</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Select color</source>
        <translation>色の選択</translation>
    </message>
</context>
<context>
    <name>PlaceholderVisForm</name>
    <message>
        <source>This kind of layer cannot be styled yet.</source>
        <translation>この種類のレイヤーはまだ設定できません。</translation>
    </message>
</context>
<context>
    <name>VisWidgetBase</name>
    <message>
        <source>(min : -----, max : -----)</source>
        <translation>(最小 : -----, 最大 : -----)</translation>
    </message>
</context>
<context>
    <name>VisualizationWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Data : </source>
        <translation>データ : </translation>
    </message>
    <message>
        <source>Step : </source>
        <translation>ステップ : </translation>
    </message>
    <message>
        <source>Set up visualization</source>
        <translation>可視化設定</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>アニメーション</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Please specify the DXF file destination.</source>
        <translation>DXFファイルの出力先を指定してください。</translation>
    </message>
    <message>
        <source>DXF Files (*.dxf);;All Files (*.*)</source>
        <translation>DXFファイル (*.dxf);;すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>DXF file export has completed.</source>
        <translation>DXFファイルのエクスポートが完了しました。</translation>
    </message>
    <message>
        <source>Current data does not have time series data.</source>
        <translation>現在のデータには時系列データがありません。</translation>
    </message>
</context>
<context>
    <name>NewVisLayerDialog</name>
    <message>
        <source>New visualization layer</source>
        <translation>新しい可視化レイヤー</translation>
    </message>
    <message>
        <source>Layer name</source>
        <translation>レイヤー名</translation>
    </message>
    <message>
        <source>Object data</source>
        <translation>オブジェクトデータ</translation>
    </message>
    <message>
        <source>Visualization type</source>
        <translation>可視化タイプ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Visualization Layer</source>
        <translation>可視化レイヤー</translation>
    </message>
    <message>
        <source>Please specify layer name.</source>
        <translation>レイヤー名を指定してください。</translation>
    </message>
    <message>
        <source>This layer name is already used. Please specify another layer name.</source>
        <translation>このレイヤー名は既に使われています。別のレイヤー名を指定してください。</translation>
    </message>
    <message>
        <source>This visualization type is not available yet.</source>
        <translation>この可視化タイプはまだ使用できません。</translation>
    </message>
</context>
</TS>
