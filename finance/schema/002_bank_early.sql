-- The banks that the bank accounts belong to, with the columns known so far.
CREATE TABLE Bank (
  bank_pkey citext PRIMARY KEY,
  bank_code citext,
  bank_desc citext
);
