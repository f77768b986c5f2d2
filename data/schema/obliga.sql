-- The mandatory-field table of every database whose records the screens bind.
-- A column without a row is optional.
CREATE TABLE OBLIGA (
  TABLA TEXT(50) COLLATE JETTEXT NOT NULL,
  CAMPO TEXT(50) COLLATE JETTEXT NOT NULL,
  OBLIGA BIT NOT NULL DEFAULT 0,
  PRIMARY KEY (TABLA, CAMPO)
);
