<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AutoColorScaleDialog</name>
    <message>
        <source>Auto color scale</source>
        <translation>自動カラースケール</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>最小値</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>最大値</translation>
    </message>
    <message>
        <source>Number of partition</source>
        <translation>分割数</translation>
    </message>
    <message>
        <source>Select preset color scale</source>
        <translation>定義済みカラースケールを選択</translation>
    </message>
    <message>
        <source>Set continuous color</source>
        <translation>連続色を設定</translation>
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
        <source>Lowest</source>
        <translation>最低</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>最高</translation>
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
        <source>Select Color</source>
        <translation>色の選択</translation>
    </message>
    <message>
        <source>Please input the min value.</source>
        <translation>最小値を入力してください。</translation>
    </message>
    <message>
        <source>Please input the max value.</source>
        <translation>最大値を入力してください。</translation>
    </message>
    <message>
        <source>Please input the step value.</source>
        <translation>分割数を入力してください。</translation>
    </message>
    <message>
        <source>Please input a max value greater than the min value.</source>
        <translation>最小値より大きい最大値を入力してください。</translation>
    </message>
    <message>
        <source>Please input a number of partitions from 1 to 1000.</source>
        <translation>分割数は1から1000の範囲で入力してください。</translation>
    </message>
</context>
<context>
    <name>ColorScaleDialog</name>
    <message>
        <source>Color scale</source>
        <translation>カラースケール</translation>
    </message>
    <message>
        <source>Data selection</source>
        <translation>データ指定</translation>
    </message>
    <message>
        <source>Title : ******</source>
        <translation>タイトル : ******</translation>
    </message>
    <message>
        <source>Step : ******</source>
        <translation>ステップ : ******</translation>
    </message>
    <message>
        <source>Item : ******</source>
        <translation>項目 : ******</translation>
    </message>
    <message>
        <source>Minimum : ******, Maximum : ******, Average : ******, Count : ******</source>
        <translation>最小値 : ******, 最大値 : ******, 平均値 : ******, 個数 : ******</translation>
    </message>
    <message>
        <source>Auto generate</source>
        <translation>自動生成</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Vary sequentially colors.</source>
        <translation>色を連続的に変化させる。</translation>
    </message>
    <message>
        <source>Data under minimum scale are not drawn.</source>
        <translation>最小値未満のデータは描画しない。</translation>
    </message>
    <message>
        <source>Data over maximum scale are not drawn.</source>
        <translation>最大値を超えるデータは描画しない。</translation>
    </message>
    <message>
        <source>Defined setting</source>
        <translation>定義済み設定</translation>
    </message>
    <message>
        <source>Load defined setting.</source>
        <translation>定義済み設定を読み込む。</translation>
    </message>
    <message>
        <source>Save as a new setting.</source>
        <translation>新しい設定として保存する。</translation>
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
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>値</translation>
    </message>
    <message>
        <source>Title: %1</source>
        <translation>タイトル: %1</translation>
    </message>
    <message>
        <source>Step: %1</source>
        <translation>ステップ: %1</translation>
    </message>
    <message>
        <source>Component: %1</source>
        <translation>項目: %1</translation>
    </message>
    <message>
        <source>Name Input</source>
        <translation>名前の入力</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
</context>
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
<context>
    <name>VisualizationLayer</name>
</context>
</TS>
