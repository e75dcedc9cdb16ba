-- The room a budget item belongs to (free text; Null while none was given, empty text when the
-- empty choice was confirmed) and the room's place within the budget (the highest among its
-- items; Null read as 0).
ALTER TABLE Sell_Order_Budget_Iten
  ADD COLUMN IF NOT EXISTS sebi_ambiente citext,
  ADD COLUMN IF NOT EXISTS sebi_ambiente_ordem integer;
