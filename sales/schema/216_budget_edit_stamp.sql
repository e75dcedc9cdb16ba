-- How many times the budget was saved through its entry: a workstation that opened the budget
-- saves only while the number is still the one it read, so a save never overwrites another
-- workstation's save it has not seen.
ALTER TABLE Sell_Order_Budget ADD COLUMN IF NOT EXISTS sebu_edit_stamp bigint NOT NULL DEFAULT 0;
