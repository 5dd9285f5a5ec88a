<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ColorScaleRegistry</name>
    <message>
        <source>Failed to read color scale definition file.</source>
        <translation>カラースケール定義ファイルの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>Failed to save color scale definition file.</source>
        <translation>カラースケール定義ファイルの保存に失敗しました。</translation>
    </message>
    <message>
        <source>Only numerical color scales can be registered.</source>
        <translation>登録できるのは数値のカラースケールだけです。</translation>
    </message>
</context>
<context>
    <name>SelectColorScaleDialog</name>
    <message>
        <source>Is it OK if the color scale [%1] is deleted?</source>
        <translation>カラースケール[%1]を削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Type the name</source>
        <translation>名前の入力</translation>
    </message>
</context>
<context>
    <name>SelectColorScaleDialogClass</name>
    <message>
        <source>Registered color scale</source>
        <translation>登録済みカラースケール</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>XmlFile</name>
    <message>
        <source>%1 ( Line=%2, Column=%3 )</source>
        <translation>%1 ( 行=%2, 列=%3 )</translation>
    </message>
</context>
</TS>
