-- The employees that users stand for, with the columns the user form reads so far; the issue
-- that builds this area completes the table in later files.
CREATE TABLE Employee (
  empl_pkey citext PRIMARY KEY,
  empl_desc citext
);
