-- The stock movements, with the columns known so far: the outgoing document a movement came
-- from and the number that document bears.
CREATE TABLE Kardex (
  kard_pkey citext PRIMARY KEY DEFAULT NEWID(),
  kard_fiou_fkey citext,
  kard_docu_numb citext
);
CREATE INDEX kardex_fiou ON Kardex (kard_fiou_fkey);
