#pragma once
// Automation commands and checks for the windows, so scenario scripts and the screenshot script
// can drive and inspect the interface:
//
//   ui-show FIELD [ARG]      opens a window by its field name ("creatures"; noSpace takes the
//                            epoch id, adsLoading asks for a video, adsEvolve with a creature
//                            id makes the offer for it, checks included)
//   ui-hide FIELD
//   ui-state STATE           Loading, Game, BankSoft, BankHard, Boosters or Map
//   give TYPE AMOUNT         adds Soft or Hard money
//   add-creature ID [COUNT]  puts creatures on the current planet (through the board when there
//                            is one), room rule included
//   fill-epoch ID            fills an epoch's board to its room limit with its first creature
//   set-upgrade TYPE INDEX   sets the current planet's step count of an upgrade ("MoneyBox 2")
//   planet ID                adds the planet if the player lacks it and plays on it
//   booster TYPE SECONDS     grants booster time as a reward or a watched ad does ("Income",
//                            "IncomeX4", "BubbleTime", "CreaturesDiscount")
//
//   assert window-open FIELD / window-closed FIELD
//   assert ui-state STATE
//   assert money TYPE MIN    the balance is at least MIN
//   assert creatures-on-planet MIN
//   assert upgrade-level TYPE LEVEL [BOUGHT]  the current planet's completed level of an
//                            upgrade kind ("BubbleTime"), and the steps bought (default LEVEL)
//   assert income N          the board earns exactly N per second
//   assert data-file-missing NAME       the data folder holds no such file ("save.bak")
//   assert data-file-lacks NAME TEXT    the file is missing or does not contain TEXT
void RegisterUIScriptCommands();
