-- A movement type's user restriction for fiscal documents (besides sales orders).
ALTER TABLE Moviment_Type_User
  ADD COLUMN IF NOT EXISTS mtyu_nota smallint DEFAULT 0;
