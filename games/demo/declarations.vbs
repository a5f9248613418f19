' Функции и процедуры демо-игры. Игра зовёт их через eval и call.

' Который час на самом деле.
Function Clock()
  Clock = "Сейчас " & Time() & "."
End Function

' Сколько волн насчитал смотритель: число меняется с ходом часов игры.
Function Waves(ticks)
  Dim n
  n = ticks Mod 7 + 2
  Waves = "Вы насчитали " & n & " " & Plural(n, "волну", "волны", "волн") & _
          " и сбились со счёта."
End Function

' Русское окончание после числа: 1 волну, 3 волны, 5 волн.
Function Plural(n, one, few, many)
  Dim last
  last = n Mod 100
  If last >= 11 And last <= 14 Then
    Plural = many
  ElseIf n Mod 10 = 1 Then
    Plural = one
  ElseIf n Mod 10 >= 2 And n Mod 10 <= 4 Then
    Plural = few
  Else
    Plural = many
  End If
End Function
