#pragma once
// The tags, layers, messages, scene names and resource paths that the game's code relies on. A name
// that differs by one character breaks a link silently, so every component takes them from here.

#include <string_view>

namespace bramko::tags {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Enemy = "Enemy";
inline constexpr std::string_view Boss = "Boss";
inline constexpr std::string_view Vorgan = "Vorgan";
inline constexpr std::string_view Platform = "Platform";
inline constexpr std::string_view Tower = "tower";
inline constexpr std::string_view Untagged = "Untagged";
inline constexpr std::string_view Bullet = "Bullet";
inline constexpr std::string_view D = "D";
inline constexpr std::string_view O = "O";
inline constexpr std::string_view G = "G";
inline constexpr std::string_view FlyEnd = "FlyEnd";
}  // namespace bramko::tags

namespace bramko::layers {
/// Bosses switch collisions between these two off while invulnerable.
inline constexpr int BossShieldA = 8;
inline constexpr int BossShieldB = 9;
/// A main-gun bullet touching this layer destroys itself.
inline constexpr int BulletStop = 9;
/// The hero and his direct children.
inline constexpr int Hero = 10;
/// Corpses of enemies with the third health component.
inline constexpr int Corpse = 11;
}  // namespace bramko::layers

namespace bramko::messages {
inline constexpr std::string_view MakeDamage = "MakeDamage";
inline constexpr std::string_view Health = "Health";
}  // namespace bramko::messages

namespace bramko::scenes {
inline constexpr std::string_view Menu = "(0) Menu";
inline constexpr std::string_view Scene2 = "(7) Scene2";
inline constexpr std::string_view BossFly = "(9) === Scene3 (BOSS_fly)";
inline constexpr std::string_view FlyLevel = "(10) FlyLevel";
inline constexpr std::string_view Scene2AfterFly = "(12) Scene2AfterFlyLoad";
inline constexpr std::string_view Scene1 = "Scene1";
}  // namespace bramko::scenes

namespace bramko::resources {
inline constexpr std::string_view BulletBramko = "Bullet_Bramko";
inline constexpr std::string_view HeroController = "Bramko";
inline constexpr std::string_view HeroAirPlaneController = "Bramko_AirPlane";
inline constexpr std::string_view PaperIcon = "Paper_1";
inline constexpr std::string_view PaperPickup = "Paper";
inline constexpr std::string_view PaperVoice = "very well (bumaga-lifes)";
inline constexpr std::string_view CheckpointVoice = "wonderful (continue)";
inline constexpr std::string_view Part1 = "Part1";
inline constexpr std::string_view CameraEffects = "Camera_Effects";
inline constexpr std::string_view VolumeMixer = "volume";
inline constexpr std::string_view MasterGroup = "Master";
inline constexpr std::string_view Nlo = "NLO";
inline constexpr std::string_view BulletBoss = "Bullet_Boss";
inline constexpr std::string_view ZipMissileVertical = "Zip_Missle_Vertical";
inline constexpr std::string_view ZipMissileHorizontal = "Zip_Missle_Horrizontal";
inline constexpr std::string_view FontBramko = "_Fonts/Bramko_font";
inline constexpr std::string_view FontPattaya = "_Fonts/Pattaya-Regular";
inline constexpr std::string_view FlagPattern = "Flags/{0}_FLAG";
}  // namespace bramko::resources
