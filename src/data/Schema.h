/*
 * Holds the SQL that creates the game's eleven tables, one constant for each. Nine of them number
 * their rows with an autoincrement ID; the two team tables hold hero names only. None says "if not
 * exists", so running a text against a database that already has its table fails. SQLite treats
 * the column types as preferences: it enforces no nvarchar length, and a column declared int or
 * float can still hold text.
 */
#pragma once

// The CREATE TABLE texts of the game database, exactly as the first run
// executes them.
namespace schema {

inline constexpr const char* kCreateDataMap =
    "create table DataMap( ID integer primary key autoincrement,SagaName nvarchar(64),MapName "
    "nvarchar(64),MapStar int , MapUnlock nvarchar(16) , MapLv int , MoneyDrop int , ItemTypeDrop "
    "nvarchar(64) , ItemDropLv int ,MapExp int,Quest int,FreeUnlock nvarchar(16) )";

// RowUpdate.cpp names the level and stat columns as plain strings, so a renamed column must be
// changed there as well. The six equipment ID columns declare no foreign key, so SQLite does not
// check them.
inline constexpr const char* kCreateDataHero =
    "create table DataHero( ID integer primary key autoincrement,HeroName nvarchar(64),HeroStar "
    "int,HeroLv int,HeroExp float,Atk float,Def float,Hp float,Ki float,Crit float,GloveID "
    "int,ArmorID int,BootID int,GlimsorID int,EarringID int,KiMeterID int,Unlock "
    "nvarchar(16),AtkGrow float,DefGrow float,HpGrow float,KiGrow float,CritGrow float,HeroUpExp "
    "float,HeroTotalExp float ) ";

// ItemLv is text while UpLv is a number; a number written to ItemLv is stored as text.
inline constexpr const char* kCreateDataItem =
    "create table DataItem( ID integer primary key autoincrement,ItemName nvarchar(64),ItemStar "
    "int,ItemLv nvarchar(64),UpLv int,AtkAdd float,DefAdd float,HpAdd float,KiAdd float,CritAdd "
    "float,Used nvarchar(16), ItemType nvarchar(64) , ItemImage nvarchar(64), HeroUsed "
    "nvarchar(64) ) ";

// Character.cpp matches HeroUsed with a hero's HeroName and compares Unlock with the text "No".
inline constexpr const char* kCreateDataSkill =
    "create table DataSkill( ID integer primary key autoincrement,SkillName nvarchar(64),SkillLv "
    "int,AtkAdd int,KiCost int,UpgradeCost int, Unlock nvarchar(16) , HeroUsed "
    "nvarchar(64),Image nvarchar(64),Mode int) ";

inline constexpr const char* kCreateDataEditHero =
    "create table DataEditHero(ID integer primary key autoincrement , Hair nvarchar(64),Shirt "
    "nvarchar(64),Pant nvarchar(64)) ";

inline constexpr const char* kCreateDataEditItem =
    "create table DataEditItem ( ID integer primary key autoincrement,EditDisplay "
    "nvarchar(64),EditName nvarchar(64),EditType nvarchar(64),EditUnlock nvarchar(64),EditPrice "
    "int ) ";

inline constexpr const char* kCreateDataExp =
    "create table DataExp( ID integer primary key autoincrement,ExpName nvarchar(64),ExpImage "
    "nvarchar(64),ExpNumber int,ExpPrice int,Number int) ";

// MapLv is text here, but int in DataMap and DataMapTeam.
inline constexpr const char* kCreateDataArena =
    "create table DataArena(ID integer primary key autoincrement,MapLv nvarchar(64),MapsStar "
    "int,MapsLv int,MoneysDrop int , ItemsDropLv int , Uplv int) ";

inline constexpr const char* kCreateDataMapTeam =
    "create table DataMapTeam(ID integer primary key autoincrement,MapName nvarchar(64),MapLv "
    "int,MapStar int , MapUnlock nvarchar(16), ItemDrop nvarchar(64) , Money int ,ExpDrop int, "
    "ModeMap int ,ItemDropLv int) ";

// With no ID column, a row can be addressed only by its contents or SQLite's built-in rowid.
inline constexpr const char* kCreateDataTeam =
    "create table DataTeam(Hero1Name nvarchar(64),Hero2Name nvarchar(64),Hero3Name "
    "nvarchar(64),Hero4Name nvarchar(64)) ";

inline constexpr const char* kCreateData2Player =
    "create table Data2Player(Hero1Name nvarchar(64),Hero2Name nvarchar(64)) ";

}  // namespace schema
