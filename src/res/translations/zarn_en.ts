<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AboutDialog</name>
    <message>
        <source>ロジスティック写像を探るプログラム</source>
        <translation>An explorer of the logistic map</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>作成: Zarn 開発者一同</source>
        <translation>By the Zarn developers</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(Zarn)</source>
        <translation>About Zarn</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>使い方: zarn [ﾌｧｲﾙ]
        zarn /p ﾌｧｲﾙ
        zarn /pt ﾌｧｲﾙ ﾌﾟﾘﾝﾀ

  ﾌｧｲﾙ            文書として開くﾌｧｲﾙ
  /p, -p          ﾌｧｲﾙを既定のﾌﾟﾘﾝﾀで印刷して終わる
  /pt, -pt        ﾌｧｲﾙをﾌﾟﾘﾝﾀで印刷して終わる (&quot;.pdf&quot; で終わる名前には PDF ﾌｧｲﾙを書く)
  -h, --help      この使い方を表示して終わる
  -v, --version   版を表示して終わる

ほかのｽｲｯﾁは無視します。印刷できなかったときは 0 以外の終了ｺｰﾄﾞで終わります。
</source>
        <translation>Usage: zarn [FILE]
       zarn /p FILE
       zarn /pt FILE PRINTER

  FILE            the file to open as the document
  /p, -p          print FILE on the default printer and quit
  /pt, -pt        print FILE on PRINTER and quit (a name ending in &quot;.pdf&quot; writes a PDF file)
  -h, --help      show this usage and quit
  -v, --version   show the version and quit

Other switches are ignored. When printing fails, the exit status is not 0.
</translation>
    </message>
</context>
<context>
    <name>DisplaySettingsDialog</name>
    <message>
        <source>過渡の除去</source>
        <translation>Transients</translation>
    </message>
    <message>
        <source>初めに除く反復の回数</source>
        <translation>Leave out the first</translation>
    </message>
    <message>
        <source>回</source>
        <translation>iterates</translation>
    </message>
    <message>
        <source>描き方</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>点(&amp;P)</source>
        <translation>&amp;Points</translation>
    </message>
    <message>
        <source>濃淡 (点の数を濃さで表す)(&amp;D)</source>
        <translation>&amp;Density (darker where more points fall)</translation>
    </message>
    <message>
        <source>周期で色分け (a-Xグラフ)(&amp;C)</source>
        <translation>&amp;Colour by period (a-X graph)</translation>
    </message>
    <message>
        <source>リアプノフ指数を重ねて描く (a-Xグラフ)(&amp;L)</source>
        <translation>Draw the &amp;Lyapunov exponent over it (a-X graph)</translation>
    </message>
    <message>
        <source>点を描画域の内側だけに描く</source>
        <translation>Draw points inside the plot area only</translation>
    </message>
    <message>
        <source>目盛を丸い値に</source>
        <translation>Round tick values</translation>
    </message>
    <message>
        <source>大きさを変えたら描き直す</source>
        <translation>Redraw after resizing</translation>
    </message>
    <message>
        <source>戻る・進む・範囲選択ですぐ描き直す</source>
        <translation>Redraw at once after back, forward and zoom</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>表示設定</source>
        <translation>Display Settings</translation>
    </message>
    <message>
        <source>整数を入力してください。</source>
        <translation>Please enter a whole number.</translation>
    </message>
    <message>
        <source>%1 から %2 までの整数を入力してください。</source>
        <translation>Please enter a whole number from %1 to %2.</translation>
    </message>
    <message>
        <source>濃淡の色</source>
        <translation>Density colours</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>目盛</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>グレー</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>対数</source>
        <translation>Logarithmic</translation>
    </message>
    <message>
        <source>ヒストグラム平坦化</source>
        <translation>Histogram equalisation</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙを開けませんでした。ﾌｧｲﾙ名と読み取りの権限を確かめてください。</source>
        <translation>The file could not be opened. Check its name and your permission to read it.</translation>
    </message>
    <message>
        <source>同じ名前のﾌｧｲﾙが既にあります。別の名前を指定してください。</source>
        <translation>A file with this name already exists. Please choose another name.</translation>
    </message>
    <message>
        <source>画像を保存できませんでした。保存先のﾌｫﾙﾀﾞと空き容量を確かめてください。</source>
        <translation>The picture could not be saved. Check the folder and the free disk space.</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>すべてのﾌｧｲﾙ (*.*)</source>
        <translation>All Files (*.*)</translation>
    </message>
    <message>
        <source>PNG ﾌｧｲﾙ (*.png)</source>
        <translation>PNG Files (*.png)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>ﾚﾃﾞｨ</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟの起動に失敗しました。</source>
        <translation>The help could not be shown.</translation>
    </message>
    <message>
        <source>周期 %1</source>
        <translation>Period %1</translation>
    </message>
    <message>
        <source>周期 —</source>
        <translation>Period —</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>印刷ﾌﾟﾚﾋﾞｭｰ(&amp;V)</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>Zarnの終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>N-Xグラフ&apos;(&amp;N)</source>
        <translation>&amp;N-X Graph</translation>
    </message>
    <message>
        <source>a-Xグラフ(&amp;A)</source>
        <translation>&amp;a-X Graph</translation>
    </message>
    <message>
        <source>中断(&amp;S)</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>パラメータ設定(&amp;P)</source>
        <translation>&amp;Parameters...</translation>
    </message>
    <message>
        <source>前の設定に戻る(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>次の設定に進む(&amp;F)</source>
        <translation>&amp;Forward</translation>
    </message>
    <message>
        <source>再描画(&amp;R)</source>
        <translation>&amp;Redraw</translation>
    </message>
    <message>
        <source>ﾂｰﾙ ﾊﾞｰ(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>ｽﾃｰﾀｽ ﾊﾞｰ(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>表示設定(&amp;D)...</source>
        <translation>&amp;Display Settings...</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help Topics</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報 (&amp;A)...</source>
        <translation>&amp;About Zarn...</translation>
    </message>
    <message>
        <source>言語 / &amp;Language</source>
        <translation>言語 / &amp;Language</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>コマンド(&amp;C)</source>
        <translation>&amp;Command</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>OrbitPanel</name>
    <message>
        <source>軌道</source>
        <translation>Orbit</translation>
    </message>
    <message>
        <source>軌道(&amp;O)</source>
        <translation>&amp;Orbit</translation>
    </message>
    <message>
        <source>軌道パネルの表示/非表示</source>
        <translation>Show or hide the orbit panel</translation>
    </message>
    <message>
        <source>クモの巣図</source>
        <translation>Cobweb</translation>
    </message>
    <message>
        <source>時系列</source>
        <translation>Time Series</translation>
    </message>
    <message>
        <source>ヒストグラム</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>ステップ数</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>f^k の k</source>
        <translation>k of f^k</translation>
    </message>
    <message>
        <source>ビン数</source>
        <translation>Bins</translation>
    </message>
    <message>
        <source>度数の目盛</source>
        <translation>Count scale</translation>
    </message>
    <message>
        <source>線形</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>対数</source>
        <translation>Logarithmic</translation>
    </message>
    <message>
        <source>a %1  X[0] %2  K %3</source>
        <translation>a %1  X[0] %2  K %3</translation>
    </message>
    <message>
        <source>  (固定)</source>
        <translation>  (pinned)</translation>
    </message>
    <message>
        <source>a-Xグラフの上にポインタを置くと、その a の軌道を示します</source>
        <translation>Point at the a-X graph to show the orbit of that a</translation>
    </message>
</context>
<context>
    <name>OrbitViewWidget</name>
    <message>
        <source>PNGで保存...</source>
        <translation>Save as PNG...</translation>
    </message>
    <message>
        <source>図を保存</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>PNG画像 (*.png)</source>
        <translation>PNG Images (*.png)</translation>
    </message>
    <message>
        <source>%1 に保存できませんでした。</source>
        <translation>Could not save to %1.</translation>
    </message>
    <message>
        <source>度数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>log度数</source>
        <translation>log count</translation>
    </message>
</context>
<context>
    <name>PeriodLegend</name>
    <message>
        <source>周期</source>
        <translation>Period</translation>
    </message>
</context>
<context>
    <name>PicturePrinter</name>
    <message>
        <source>印刷できませんでした。ﾌﾟﾘﾝﾀの設定を確かめてください。</source>
        <translation>Printing failed. Check the printer settings.</translation>
    </message>
</context>
<context>
    <name>PlotWidget</name>
    <message>
        <source>計算を始められませんでした。ﾒﾓﾘなどの空きを確かめてください。</source>
        <translation>The calculation could not be started. Check the free memory.</translation>
    </message>
    <message>
        <source>これ以上拡大できません (倍精度の限界)</source>
        <translation>Cannot zoom in further (the limit of double precision)</translation>
    </message>
    <message>
        <source>このaでN-Xグラフ</source>
        <translation>N-X Graph at This a</translation>
    </message>
</context>
<context>
    <name>Prompt</name>
    <message>
        <source>表示中の図をPNGﾌｧｲﾙに保存</source>
        <translation>Save the picture shown as a PNG file</translation>
    </message>
    <message>
        <source>表示中の図を印刷</source>
        <translation>Print the picture shown</translation>
    </message>
    <message>
        <source>印刷結果の確認</source>
        <translation>Show the page as it will be printed</translation>
    </message>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示</source>
        <translation>Quit the application</translation>
    </message>
    <message>
        <source>N-Xグラフの実行</source>
        <translation>Run the N-X graph: the orbit of one value of a</translation>
    </message>
    <message>
        <source>a-Xグラフの実行</source>
        <translation>Run the a-X graph: the bifurcation diagram</translation>
    </message>
    <message>
        <source>計算の停止</source>
        <translation>Stop the calculation</translation>
    </message>
    <message>
        <source>前の設定に戻る</source>
        <translation>Go back to the previous parameters</translation>
    </message>
    <message>
        <source>次の設定に進む</source>
        <translation>Go forward to the next parameters</translation>
    </message>
    <message>
        <source>再描画</source>
        <translation>Redraw the picture</translation>
    </message>
    <message>
        <source>ﾂｰﾙ ﾊﾞｰの表示/非表示</source>
        <translation>Show or hide the toolbar</translation>
    </message>
    <message>
        <source>ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示</source>
        <translation>Show or hide the status bar</translation>
    </message>
    <message>
        <source>過渡の除去、濃淡表示、リアプノフ指数の設定</source>
        <translation>Leave out transients, shade by density, draw the Lyapunov exponent</translation>
    </message>
    <message>
        <source>メニューや表示を日本語にする</source>
        <translation>Show menus and messages in Japanese</translation>
    </message>
    <message>
        <source>メニューや表示を英語にする</source>
        <translation>Show menus and messages in English</translation>
    </message>
    <message>
        <source>ヘルプの表示</source>
        <translation>Show the help</translation>
    </message>
    <message>
        <source>ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示</source>
        <translation>Show the program&apos;s information, version and copyright</translation>
    </message>
</context>
<context>
    <name>Readout</name>
    <message>
        <source>λ なし</source>
        <translation>λ none</translation>
    </message>
</context>
<context>
    <name>RunParamDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>N-Xグラフ</source>
        <translation>N-X graph</translation>
    </message>
    <message>
        <source>カオスの式  X[n]=a*X[n-1]*(1-X[n-1])</source>
        <translation>The map  X[n]=a*X[n-1]*(1-X[n-1])</translation>
    </message>
    <message>
        <source>aの値</source>
        <translation>a</translation>
    </message>
    <message>
        <source>nの最大値</source>
        <translation>n max</translation>
    </message>
    <message>
        <source>X[0]</source>
        <translation>X[0]</translation>
    </message>
    <message>
        <source>a-Xグラフ</source>
        <translation>a-X graph</translation>
    </message>
    <message>
        <source>aの最小値</source>
        <translation>a min</translation>
    </message>
    <message>
        <source>aの最大値</source>
        <translation>a max</translation>
    </message>
    <message>
        <source>aの刻みはば</source>
        <translation>a step</translation>
    </message>
    <message>
        <source>X最大表示用</source>
        <translation>View X max</translation>
    </message>
    <message>
        <source>X最小表示用</source>
        <translation>View X min</translation>
    </message>
    <message>
        <source>実行パラメータの設定</source>
        <translation>Run Parameters</translation>
    </message>
    <message>
        <source>数値を入力してください。</source>
        <translation>Please enter a number.</translation>
    </message>
    <message>
        <source>%1 から %2 までの数値を入力してください。</source>
        <translation>Please enter a number from %1 to %2.</translation>
    </message>
</context>
<context>
    <name>ToolTip</name>
    <message>
        <source>N-Xグラフの実行</source>
        <translation>Run N-X Graph</translation>
    </message>
    <message>
        <source>a-Xグラフの実行</source>
        <translation>Run a-X Graph</translation>
    </message>
    <message>
        <source>計算の停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>前の設定に戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>次の設定に進む</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>再描画</source>
        <translation>Redraw</translation>
    </message>
</context>
<context>
    <name>Zarn</name>
    <message>
        <source>Zarn</source>
        <translation>Zarn</translation>
    </message>
</context>
</TS>
