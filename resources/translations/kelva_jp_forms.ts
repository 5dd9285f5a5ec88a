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
</TS>
