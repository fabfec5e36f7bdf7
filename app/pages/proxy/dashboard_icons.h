#pragma once

// Code points of the Material Design icon font used by the dashboard.
namespace DashboardIcons {

constexpr char32_t timer = 0xE425;
constexpr char32_t download = 0xE5DB;
constexpr char32_t upload = 0xE5D8;
constexpr char32_t edit = 0xE3C9;
constexpr char32_t connected = 0xE86C;
constexpr char32_t disconnected = 0xE000;
constexpr char32_t power = 0xE8AC;
constexpr char32_t stop = 0xE047;
constexpr char32_t rule = 0xE0B6;
constexpr char32_t global = 0xE80B;
constexpr char32_t node = 0xE875;
constexpr char32_t chevron = 0xE5CC;
constexpr char32_t speed = 0xE9E4;
constexpr char32_t refresh = 0xE5D5;
constexpr char32_t info = 0xE88E;
constexpr char32_t success = 0xE86C;
constexpr char32_t error = 0xE000;
constexpr char32_t event = 0xE916;
constexpr char32_t dataUsage = 0xE1AF;
constexpr char32_t cart = 0xE8CC;
constexpr char32_t renew = 0xE863;
constexpr char32_t tun = 0xE62F;
constexpr char32_t systemProxy = 0xE8BE;
constexpr char32_t network = 0xE63E;
constexpr char32_t campus = 0xE80C;
constexpr char32_t check = 0xE5CA;
constexpr char32_t notice = 0xE7F4;
constexpr char32_t close = 0xE5CD;
constexpr char32_t announcement = 0xE85A;
constexpr char32_t chainProxy = 0xE157;
constexpr char32_t brokenImage = 0xE3AD;
constexpr char32_t checkIn = 0xE614;
constexpr char32_t checkedIn = 0xE8DC;

}  // namespace DashboardIcons
